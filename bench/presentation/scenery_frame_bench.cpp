// One frame of a level with its scenery: a 9 x 11 board of the last pack, a background composition
// scrolling behind it, the in-game picture under it and a burst of particles on it (a touch, the
// smoke of the tiles coming to rest and, every other second, confetti). Headless, the cost of the
// frame's logic; through the software renderer off-screen, the cost of drawing it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/presentation_registry.hpp"
#include "tests/support/presentation_registry_stub.hpp"
#include "presentation/scenery_scene.hpp"
#include "presentation/shuffler.hpp"
#include "presentation/vfx.hpp"

namespace {

using Registry = test_support::PresentationRegistryStub;

model::BoardDataForLevel board_9x11() {
    model::BoardDataForLevel data;
    data._vertical_size = 11;
    data._horizontal_size = 9;
    const std::vector<std::string> equation{"1", "+", "2", "=", "3", "blank", "blank"};
    for (int v = 0; v < 11; ++v)
        for (int h = 0; h < 9; ++h) {
            const bool frame = v == 0 || v == 10 || h == 0 || h == 8;
            const bool vacant = v == 9 && h == 7;
            data._board_data.push_back(frame ? "border" : vacant ? "" : v % 2 ? equation[static_cast<size_t>(h - 1)] : "blank");
        }
    return data;
}

// The level as the game shows it, built in a scene that is started.
struct Level {
    engine::Scene scene;
    Registry registry;
    BoardSceneParts board;
    SceneryParts scenery;
    GameBackgroundAnimationController* backgrounds = nullptr;
    Shuffler* shuffler = nullptr;
    std::vector<engine::Vector3> tile_positions;

    Level() {
        engine::log::set_stderr_enabled(false);
        engine::Messenger::default_instance().reset();
        auto& camera_object = scene.create_object("Camera");
        camera_object.transform().set_position({0, 0, -10});
        auto& camera = camera_object.add_component<engine::Camera>();
        scene.set_main_camera(&camera);
        registry._main_camera = &camera;
        board = build_board_scene(scene, camera, nullptr);
        backgrounds = &scene.create_object("Backgrounds").add_component<GameBackgroundAnimationController>();
        backgrounds->_components = &registry;
        shuffler = &scene.create_object("Shuffler").add_component<Shuffler>();
        shuffler->_components = &registry;
        SceneryInputs inputs;
        inputs.board_objects_control = board.board_objects_control;
        inputs.backgrounds = backgrounds;
        inputs.shuffler = shuffler;
        scenery = build_scenery_scene(scene, inputs);
        scene.start();
    }
    void create() {
        board.board_objects_control->board_change(board_9x11());
        board.board_objects_control->board_create(GameMode::OmbrevaneFive, 3);
        shuffler->shuffle_game_background_change(GameMode::OmbrevaneFive, 3);
        backgrounds->animation_start();
        for (int v = 1; v < 10; ++v) tile_positions.push_back(board.board_objects_control->board_data_tile_control_get(v, 4)->transform().position());
    }
    // A touch's burst and smoke every 20 frames, confetti every 120: particles are always live.
    void effects(int frame) {
        if (frame % 20 == 0) {
            const engine::Vector3 p = tile_positions[static_cast<size_t>(frame / 20) % tile_positions.size()];
            scenery.vfx->generate_effect(VFX::VFXExternal::Explosion, {p});
            scenery.vfx->generate_effect(VFX::VFXExternal::Smoke, {p, p + engine::Vector3{0, 1.8f, 0}});
        }
        if (frame % 120 == 0) scenery.vfx->generate_effect(VFX::VFXExternal::Confetti, {{0, 9.0f, -3}});
    }
};

void BM_SceneryFrameHeadless(benchmark::State& state) {
    Level level;
    engine::HeadlessBackend backend(level.scene);
    level.create();
    int frame = 0;
    for (int i = 0; i < 240; ++i) level.effects(++frame), backend.step_frame();
    for (auto _ : state) {
        level.effects(++frame);
        backend.step_frame();
    }
    state.counters["objects"] = static_cast<double>(level.scene.object_count());
}
BENCHMARK(BM_SceneryFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_SceneryFrameSoftware(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    auto sdl = engine::sdl::SdlBackend::start({});
    if (!sdl) {
        state.SkipWithError("no SDL back end");
        return;
    }
    Level level;
    engine::HeadlessBackend backend(level.scene);  // the frame's logic on the test clock
    level.create();
    int frame = 0;
    for (int i = 0; i < 240; ++i) level.effects(++frame), backend.step_frame();
    sdl->draw(level.scene);  // pictures loaded before the timing
    for (auto _ : state) {
        state.PauseTiming();
        level.effects(++frame);
        backend.step_frame();
        state.ResumeTiming();
        sdl->draw(level.scene);
    }
    state.counters["items"] = static_cast<double>(sdl->drawer().drawn_last_frame());
}
BENCHMARK(BM_SceneryFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
