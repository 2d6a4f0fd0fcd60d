// One frame of play on a 9 x 9 board with the default look, while tiles slide and spin: the slides
// are started by presses every few frames, so tweens are always running.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"

namespace {

model::BoardDataForLevel board_9x9() {
    model::BoardDataForLevel data;
    data._vertical_size = 9;
    data._horizontal_size = 9;
    const std::vector<std::string> rows[] = {
        {"1", "+", "2", "=", "3", "blank", "blank"}, {"4", "+", "4", "=", "8", "blank", "blank"},
        {"9", "-", "5", "=", "4", "blank", "blank"}, {"6", "/", "3", "=", "2", "blank", "blank"},
        {"2", "\u00D7", "3", "=", "6", "blank", "blank"}, {"7", "=", "7", "blank", "blank", "blank", "blank"},
        {"blank", "blank", "blank", "", "blank", "blank", "blank"},
    };
    // rows holds just the inner 7 x 7 cells; the border is added here, giving 81 cells row by row.
    for (int v = 0; v < 9; ++v)
        for (int h = 0; h < 9; ++h) {
            const bool frame = v == 0 || v == 8 || h == 0 || h == 8;
            // The shift by one maps board cells to rows: v 1, h 3 reads rows[0][2], the "2". On
            // the frame the lookup isn't evaluated, so v 0 never indexes rows at -1.
            data._board_data.push_back(frame ? "border" : rows[v - 1][static_cast<size_t>(h - 1)]);
        }
    return data;
}

void BM_BoardFrameWithTweens(benchmark::State& state) {
    engine::log::set_stderr_enabled(false);
    // The default messenger outlives the scene of a single run, so each run starts by resetting
    // it.
    engine::Messenger::default_instance().reset();
    engine::Scene scene;
    auto& camera_object = scene.create_object("Camera");
    camera_object.transform().set_position({0, 0, -10});
    auto& camera = camera_object.add_component<engine::Camera>();
    scene.set_main_camera(&camera);
    const BoardSceneParts parts = build_board_scene(scene, camera, nullptr);
    scene.start();
    engine::HeadlessBackend backend(scene);
    BoardObjectsControl& board = *parts.board_objects_control;
    board.difficulty_change(0.6f);
    board.board_change(board_9x9());
    // Dealing the board stays outside the timed loop, and needs the difficulty and the cells set
    // before it.
    board.board_create(GameMode{}, 0);
    int frame = 0;
    for (auto _ : state) {
        // A press on some tile every sixth frame keeps slides and spins going.
        if (++frame % 6 == 0) {
            // Both stay within 1 to 7, inside the border. Frame 6 presses h 2, v 1 and frame 42
            // presses h 1, v 2; 49 presses, or 294 frames, visit every inner cell.
            const int h = 1 + frame / 6 % 7, v = 1 + frame / 42 % 7;
            board.tile_touched_slide({h, v});
        }
        backend.step_frame();
    }
    // The log switch isn't tied to the scene, so it is put back by hand.
    engine::log::set_stderr_enabled(true);
}
BENCHMARK(BM_BoardFrameWithTweens);

}  // namespace
