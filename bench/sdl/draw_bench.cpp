// One drawn frame of a 9 × 9 board (tile bodies with a surface overlay, a text on each tile, border
// sprites) through the software renderer off-screen: the cost of stage 7 without a GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/mesh.hpp"
#include "engine/scene.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"

namespace {

// Builds 81 tiles, each with a text and a sprite as child objects. The material, font and frame
// sprite are made once before the loop and shared by all tiles.
void build_board(engine::Scene& scene) {
    auto& cam = scene.create_object("Camera");
    cam.transform().set_position({0, 0, -10});
    cam.add_component<engine::Camera>().set_orthographic_size(12.0f);
    auto surface = std::make_shared<engine::Material>();
    surface->set_color("ColorBase", {0.8f, 0.6f, 0.2f});
    surface->set_texture("Texture01", engine::tile_shape_texture(engine::TileShape::quarter));
    surface->set_color("Color01", {1, 1, 1, 0.4f});
    surface->set_vector("Offset01", {0.3f, 0.6f, 0, 0});
    surface->set_vector("Tilling01", {1, 1, 0, 0});
    const auto font = engine::load_font("fonts/DejaVuSans-Bold.ttf");
    const auto frame = engine::Sprite::from_texture(engine::tile_shape_texture(engine::TileShape::half));
    for (int v = 0; v < 9; ++v)
        for (int h = 0; h < 9; ++h) {
            auto& tile = scene.create_object("Tile");
            // Subtracting 4 centres the grid on the origin: h = 0 to 8 gives x from -7.2 to 7.2,
            // and the minus sign puts row 0 at the top, y = 7.2.
            tile.transform().set_position({1.8f * (h - 4), -1.8f * (v - 4), 0});
            tile.add_component<engine::MeshFilter>().set_mesh(engine::Mesh::tile(engine::TileShape::full));
            tile.add_component<engine::MeshRenderer>().set_material(surface);
            auto& face = scene.create_object("Face", &tile);
            auto& text = face.add_component<engine::TextRenderer>();
            // Digits run on across rows: v = 1, h = 0 shows 9 and the next tile 0, so the 81 tiles
            // use ten different texts.
            text.set_text(std::to_string((v * 9 + h) % 10));
            text.set_font(font);
            auto& edge = scene.create_object("Frame", &tile);
            edge.add_component<engine::SpriteRenderer>().set_sprite(frame);
        }
}

void BM_DrawBoardFrameSoftware(benchmark::State& state) {
    // Must precede the back end's start, since SDL picks its drivers when it initialises.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Set before build_board, which loads its font by a path relative to this folder.
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    auto backend = engine::sdl::SdlBackend::start({});
    if (!backend) {
        state.SkipWithError("no SDL back end");
        return;
    }
    engine::Scene scene;
    build_board(scene);
    scene.start();
    // Nothing is drawn before this loop, so the first timed frame also carries any work that only
    // a first draw does.
    for (auto _ : state) backend->draw(scene);
    // Read after the loop, so it describes the last frame only.
    state.counters["items"] = static_cast<double>(backend->drawer().drawn_last_frame());
}
BENCHMARK(BM_DrawBoardFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
