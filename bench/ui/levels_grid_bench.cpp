// One frame of the level list's grid of 250 levels while it scrolls, headless: the scroll view
// moves, the grid moves its cells and spacers, the canvas lays out and sends the change.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "ui/levels_window_scene.hpp"
#include "ui/ui_pooled_grid_controller.hpp"

namespace {

struct GridScene {
    engine::Scene scene;
    UIPooledGridController* grid = nullptr;
    std::unique_ptr<engine::HeadlessBackend> backend;

    explicit GridScene(uint32_t levels) {
        engine::SceneObject& canvas = scene.create_object("Canvas");
        canvas.add_component<engine::Canvas>();
        engine::rect_of(canvas);
        engine::SceneObject& window = scene.create_object("WindowLevels", &canvas);
        engine::rect_of(window).stretch();
        grid = &build_levels_grid(window);
        for (uint32_t i = 0; i < levels; ++i) {
            auto record = std::make_shared<LevelDataPooled>();
            record->_level_index = i + 1;
            record->_levels_won = i % 3;
            record->_levels_played = i % 7;
            record->_action_on_click = [] {};
            grid->Data.push_back(std::move(record));
        }
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        scene.start();
        backend->step_frames(2);
    }
    float hidden() const {
        return grid->content()->canvas_rect().height - grid->scroll_view()->viewport()->canvas_rect().height;
    }
};

// A slow scroll, 40 reference pixels a frame (a row about every seven frames), down the whole
// list and back.
void BM_LevelsGridScrollFrame(benchmark::State& state) {
    engine::log::set_stderr_enabled(false);
    GridScene world(250);
    engine::ScrollView& view = *world.grid->scroll_view();
    const float hidden = world.hidden();
    float offset = 0, step = 40;
    for (auto _ : state) {
        offset += step;
        if (offset > hidden || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        view.set_vertical_normalized_position(1 - offset / hidden);
        world.backend->step_frame();
    }
    state.counters["cells"] = static_cast<double>(world.grid->ActiveElements.size());
}
BENCHMARK(BM_LevelsGridScrollFrame)->Unit(benchmark::kMicrosecond);

// The same grid at rest, for comparison: what a frame costs when nothing moves.
void BM_LevelsGridRestingFrame(benchmark::State& state) {
    engine::log::set_stderr_enabled(false);
    GridScene world(250);
    world.grid->scroll_view()->set_vertical_normalized_position(0.5f);
    world.backend->step_frame();
    for (auto _ : state) world.backend->step_frame();
}
BENCHMARK(BM_LevelsGridRestingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
