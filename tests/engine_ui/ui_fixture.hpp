#pragma once
// A scene with one canvas and helpers that place elements on it by centre and size.
#include <memory>
#include <string>

#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine/ui.hpp"

// A sprite over a made-up 10 × 10 picture of that name (no file is read).
inline engine::SpriteRef test_sprite(const std::string& name) {
    return engine::Sprite::from_texture(std::make_shared<engine::Texture>(engine::Texture{name, {}, 10, 10}));
}

struct UiFixture {
    engine::Scene scene;
    engine::SceneObject& root = scene.create_object("Canvas");
    engine::Canvas& canvas = root.add_component<engine::Canvas>();
    std::unique_ptr<engine::HeadlessBackend> backend;

    UiFixture() { engine::rect_of(root); }

    // An element whose pivot sits at centre (canvas coordinates, y up) with a fixed size.
    engine::SceneObject& element(const std::string& name, engine::SceneObject* parent, engine::Vector2 centre,
                                 engine::Vector2 size) {
        engine::SceneObject& o = scene.create_object(name, parent ? parent : &root);
        engine::rect_of(o).place({0, 0}, {0.5f, 0.5f}, centre, size);
        return o;
    }
    template <typename T>
    T& widget(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = element(name, parent, centre, size);
        o.add_component<engine::Image>();
        return o.add_component<T>();
    }
    void start() {
        scene.start();
        backend = std::make_unique<engine::HeadlessBackend>(scene);
    }
    void click(engine::Vector2 p) {
        backend->press(p);
        backend->release(p);
        backend->step_frame();
    }
};
