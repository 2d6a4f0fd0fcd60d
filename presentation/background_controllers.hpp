#pragma once
// Further background pieces a scene may carry: a three-layer scroll that starts by itself, and a set
// of pictures of which one is shown at a random horizontal place. The game's own backgrounds are the
// compositions of GameBackgroundAnimation; nothing in the game calls these.
#include <set>
#include <vector>

#include "engine/component.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Transform;
class AudioSource;
}  // namespace engine

// Scrolls its bottom, middle and top layers (300, 360 and 420 s a step of 2048 local units) from its
// creation on, untinted.
class BackgroundAnimation : public engine::Component {
public:
    static constexpr float picture_width = 2048.0f;
    static constexpr float first_target_x = 340.0f;

    engine::Component* _animator = nullptr;
    engine::AudioSource* _audio_source = nullptr;  // not read
    const engine::SceneObject* _template_top = nullptr;
    const engine::SceneObject* _template_middle = nullptr;
    const engine::SceneObject* _template_bottom = nullptr;
    engine::SceneObject* _layer_top = nullptr;
    engine::SceneObject* _layer_middle = nullptr;
    engine::SceneObject* _layer_bottom = nullptr;
    std::set<engine::SceneObject*> all_pictures;

    void on_scene_start() override { animation_start(); }
    void animation_start();
    void animation_stop();

private:
    void layer_start(engine::SceneObject* layer, const engine::SceneObject* picture_template, float seconds);
};

class BackgroundController : public engine::Component {
public:
    struct ScrollableBackground {
        engine::Transform* transform = nullptr;
        engine::SpriteRenderer* sprite_renderer = nullptr;
        float x_min = 0.0f;
        float x_max = 0.0f;
    };
    std::vector<ScrollableBackground> _scrollable_backgrounds;
    int _current_background_id = 0;

    void show(bool is_to_show);
    // Shows background (seed modulo their number) at a random x within its range, drawn after
    // re-seeding the engine's generator with the seed.
    void change_background(int seed);
};

class BackgroundControllerFail : public BackgroundController {};
class BackgroundControllerSuccess : public BackgroundController {};

// Marks of scene areas; they hold and do nothing.
class AreaControllerOutside : public engine::Component {};
class AreaControllerSuitcase : public engine::Component {};
