// The tile looks on a 9 × 11 board with the committed themes: recomposing every tile after a theme
// change (headless: the looks and materials only), and one frame of that board drawn by the
// software renderer off-screen, steady and right after a theme change (every body composed anew).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_objects_control.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/tiles_appearance.hpp"

namespace {

// Answers with the looks alone and gives a null move counter. The pointer stays null until
// ThemedBoard sets it, which must come before the registry is handed to build_board_scene.
class LooksOnly : public BoardRegistry {
public:
    TileLooks* board_tile_looks() const override { return looks; }
    LevelMoveCounter* board_move_counter() const override { return nullptr; }
    TilesAppearance* looks = nullptr;
};

// 9 columns, 11 rows: a frame around 7 × 9 cells of equations, one vacant, two tiles that never move.
model::BoardDataForLevel board_9x11() {
    model::BoardDataForLevel data;
    data._vertical_size = 11;
    data._horizontal_size = 9;
    const std::vector<std::string> rows[] = {
        {"1", "+", "2", "=", "3", "blank", "blank"},   {"4", "+", "4", "=", "8", "blank", "blank"},
        {"9", "-", "5", "=", "4", "blank", "blank"},   {"6", "/", "3", "=", "2", "blank", "blank"},
        {"2", "\u00D7", "3", "=", "6", "blank", "blank"}, {"7", "=", "7", "blank", "blank", "blank", "blank"},
        {"immovable_5", "=", "5", "blank", "blank", "blank", "blank"},
        {"8", "-", "immovable_1", "=", "7", "blank", "blank"},
        {"blank", "blank", "blank", "", "blank", "blank", "blank"},
    };
    // Row by row, so cell (v, h) becomes entry v * 9 + h of 99.
    for (int v = 0; v < 11; ++v)
        for (int h = 0; h < 9; ++h) {
            const bool frame = v == 0 || v == 10 || h == 0 || h == 8;
            // The rows table holds only the inner cells, hence the minus ones: v = 5, h = 2
            // becomes entry 47 and reads rows[4][1], the multiplication sign. The table is read
            // only when the cell is not on the frame, which keeps v - 1 within 0 to 8 and h - 1
            // within 0 to 6.
            data._board_data.push_back(frame ? "border" : rows[v - 1][static_cast<size_t>(h - 1)]);
        }
    return data;
}

struct ThemedBoard {
    engine::Scene scene;
    LooksOnly registry;
    TilesAppearance* looks = nullptr;

    ThemedBoard() {
        engine::log::set_stderr_enabled(false);
        // The default messenger is shared by the whole process, and the benchmark library may call
        // a benchmark function several times, so each board starts by resetting it.
        engine::Messenger::default_instance().reset();
        engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
        auto& camera_object = scene.create_object("Camera");
        camera_object.transform().set_position({0, 0, -10});
        auto& camera = camera_object.add_component<engine::Camera>();
        camera.set_orthographic_size(12.0f);
        scene.set_main_camera(&camera);
        looks = &scene.create_object("TilesAppearance").add_component<TilesAppearance>();
        // The looks are built and registered before the board scene, which receives the registry.
        // The board data follows only once the scene has started, and board_create comes after
        // board_change has supplied the cells.
        build_tile_looks(*looks);
        registry.looks = looks;
        const BoardSceneParts parts = build_board_scene(scene, camera, &registry);
        scene.start();
        parts.board_objects_control->board_change(board_9x11());
        parts.board_objects_control->board_create(GameMode{}, 3);
    }
};

void BM_RecomposeEveryTileAfterAThemeChange(benchmark::State& state) {
    ThemedBoard board;
    engine::HeadlessBackend backend(board.scene);
    int32_t surface = 0;
    for (auto _ : state) {
        // Steps 1, 2, up to 6, then 0 and round again, so no iteration passes the same surface as
        // the one before.
        surface = (surface + 1) % 7;
        board.looks->from_ui_theme_change_surface(surface);
    }
}
BENCHMARK(BM_RecomposeEveryTileAfterAThemeChange)->Unit(benchmark::kMicrosecond);

void draw_frames(benchmark::State& state, bool change_theme_every_frame) {
    // SDL reads these variables when it initialises, so they must be set before the back end
    // starts. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::sdl::SdlBackend::start({});
    if (!backend) {
        state.SkipWithError("no SDL back end");
        return;
    }
    ThemedBoard board;
    // Drawn outside the timed loop, which keeps the first composition out of the steady figure.
    backend->draw(board.scene);  // the bodies are composed once
    int32_t surface = 0;
    for (auto _ : state) {
        // The theme change sits inside the timed region, so its cost is counted together with the
        // draw that follows.
        if (change_theme_every_frame) {
            surface = (surface + 1) % 7;
            board.looks->from_ui_theme_change_surface(surface);
        }
        backend->draw(board.scene);
    }
    // The count of the last frame alone, not a sum over the iterations.
    state.counters["items"] = static_cast<double>(backend->drawer().drawn_last_frame());
}

void BM_DrawThemedBoardFrameSoftware(benchmark::State& state) { draw_frames(state, false); }
BENCHMARK(BM_DrawThemedBoardFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawThemedBoardFrameAfterThemeChange(benchmark::State& state) { draw_frames(state, true); }
BENCHMARK(BM_DrawThemedBoardFrameAfterThemeChange)->Unit(benchmark::kMillisecond);

}  // namespace
