/*
 * Fills a scene with pressable mesh tiles, sprite border pieces and a text label, and hands back
 * pointers to the camera and tiles. build_demo_scene makes the burst template first, then the
 * tiles, and then gives each tile that template. After the build the scene runs by itself: a press
 * counts, logs and spawns a burst, while ping_pong keeps restarting the tween of the last tile.
 */
#include "app/demo_scene.hpp"

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/material.hpp"
#include "engine/mesh.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/sprite.hpp"
#include "engine/text_format.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"

using engine::Color;
using engine::Vector3;

void DemoTile::on_pointer_press() {
    ++_presses;
    engine::log::info(engine::format_text("demo, {0} pressed", object().name()));
    // A tile without a template still counts and logs its press. The burst goes one unit nearer
    // the camera, which sits at z -10, so it appears in front of the tile.
    if (_burst_template != nullptr)
        scene().instantiate_world(*_burst_template, nullptr, transform().position() + Vector3{0, 0, -1}, {});
}

namespace {

// The collider is 1.8 units wide, so tiles placed 2.2 apart leave a gap of 0.4 between their press
// areas.
DemoTile& make_tile(engine::Scene& scene, const char* name, Vector3 at, engine::MaterialRef material) {
    auto& tile = scene.create_object(name);
    tile.transform().set_position(at);
    tile.add_component<engine::MeshFilter>().set_mesh(engine::Mesh::tile(engine::TileShape::full));
    tile.add_component<engine::MeshRenderer>().set_material(std::move(material));
    tile.add_component<engine::Collider>()._size = {1.8f, 1.8f};
    return tile.add_component<DemoTile>();
}

// Makes a new material on every call, so the overlay put on the blue one leaves the other tiles
// alone.
engine::MaterialRef colour_material(Color base) {
    auto m = std::make_shared<engine::Material>(engine::Shader{"smooth_with_textures"});
    m->set_color("ColorBase", base);
    return m;
}

// Moves the object to the target, then back to where it was, for ever.
void ping_pong(engine::SceneObject& object, Vector3 there, Vector3 back) {
    // The end of each leg starts the next with the two points swapped, so a round trip takes 3
    // seconds. The callback keeps a reference to the object, which must therefore outlive its
    // tween.
    engine::tween::local_move(object, there, 1.5f)
        .set_ease(engine::Ease::in_out_sine)
        .on_complete([&object, there, back] { ping_pong(object, back, there); });
}

}  // namespace

DemoScene build_demo_scene(engine::Scene& scene) {
    DemoScene demo;
    auto& camera_object = scene.create_object("Main Camera");
    camera_object.transform().set_position({0, 0, -10});
    demo.camera = &camera_object.add_component<engine::Camera>();
    // Half the frame's height in units: 1920 / 100 = 19.2, and half of that is 9.6.
    demo.camera->set_orthographic_size(9.6f);  // the 1080 × 1920 frame at 100 pixels a unit

    auto& burst = scene.create_template("Burst");
    auto& emitter = burst.add_component<engine::ParticleEmitter>();
    emitter._start_color = Color{1.0f, 0.85f, 0.3f, 1.0f};

    auto red = colour_material(Color{0.9f, 0.2f, 0.2f});
    auto yellow = colour_material(Color{1.0f, 956.0f, 0.0f});  // over-bright green, drawn as full
    auto blue = colour_material(Color{0.2f, 0.5f, 1.0f});
    // A second layer over the blue base: the quarter shape in half-transparent white, repeated
    // twice each way and shifted by a quarter.
    blue->set_texture("Texture01", engine::tile_shape_texture(engine::TileShape::quarter));
    blue->set_color("Color01", Color{1, 1, 1, 0.5f});
    blue->set_vector("Offset01", {0.25f, 0.25f, 0, 0});
    blue->set_vector("Tilling01", {2, 2, 0, 0});
    demo.tiles.push_back(&make_tile(scene, "Red", {-2.2f, 3, 0}, red));
    demo.tiles.push_back(&make_tile(scene, "Yellow", {0, 3, 0}, yellow));
    demo.tiles.push_back(&make_tile(scene, "Blue", {2.2f, 3, 0}, blue));
    demo.tiles.push_back(&make_tile(scene, "Green", {-3, -3, 0}, colour_material(Color{0.3f, 0.9f, 0.4f})));
    for (DemoTile* t : demo.tiles) t->_burst_template = &burst;
    // back() is the green tile only because it was pushed last. The last argument repeats its
    // starting point, so the second leg ends where the first began.
    ping_pong(demo.tiles.back()->object(), {3, -3, 0}, {-3, -3, 0});

    // Border pieces: half pieces along the top edge of the tiles, quarter pieces at the corners.
    auto half = engine::Sprite::from_texture(engine::tile_shape_texture(engine::TileShape::half));
    auto quarter = engine::Sprite::from_texture(engine::tile_shape_texture(engine::TileShape::quarter));
    for (int i = -1; i <= 1; ++i) {
        auto& piece = scene.create_object("Border");
        // x is -2.2, 0 and 2.2, one piece above each tile of the upper row; z 1 puts the pieces
        // behind the tiles at z 0.
        piece.transform().set_position({2.2f * static_cast<float>(i), 4.55f, 1});
        auto& r = piece.add_component<engine::SpriteRenderer>();
        r.set_sprite(half);
        r.set_color(Color{0.55f, 0.5f, 0.7f});
    }
    for (float x : {-3.75f, 3.75f}) {
        auto& corner = scene.create_object("Corner");
        corner.transform().set_position({x, 4.55f, 1});
        auto& r = corner.add_component<engine::SpriteRenderer>();
        r.set_sprite(quarter);
        r.set_color(Color{0.55f, 0.5f, 0.7f});
    }

    auto& label = scene.create_object("Label");
    label.transform().set_position({0, 6, 0});
    auto& text = label.add_component<engine::TextRenderer>();
    text.set_text("12 / 3 = 4   3 × 4 ♫ é");
    text.set_font(engine::load_font("fonts/DejaVuSans-Bold.ttf"));
    text._font_size = 0.8f;
    // The pointers in demo belong to the scene's objects and are good only as long as those live.
    return demo;
}
