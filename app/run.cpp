#include "app/run.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/board_demo.hpp"
#include "engine/backend.hpp"
#include "engine/folders.hpp"
#include "engine/frame_loop.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/text_format.hpp"
#include "engine/worker_pool.hpp"
#include "flow/components.hpp"
#include "presentation/tiles_appearance.hpp"
#include "scene/game_scene.hpp"

namespace {

// The start-up benchmark reads the moment of the first presented frame from standard output.
void report_first_frame() {
    if (std::getenv("OMBREVANE_BENCH_FIRST_FRAME") == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_frame_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

// A scripted click of --click: the press at its frame, the release one frame later.
void push_scripted_clicks(const AppOptions& options, int frame) {
    for (const AppOptions::Click& click : options.clicks) {
        if (frame != click.frame && frame != click.frame + 1) continue;
        SDL_Event event{};
        event.type = frame == click.frame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = frame == click.frame ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = click.x;
        event.button.y = click.y;
        SDL_PushEvent(&event);
    }
}

// The file tasks still queued end before the process does, but a quit never hangs on one that is
// stuck: past the bound the process ends at once, without the exit's clean-up waiting on the worker.
void wait_for_file_tasks() {
    if (engine::workers().wait_idle_for(std::chrono::seconds(5))) return;
    engine::log::error("ombrevane, a file task is still running after 5 s; quitting without it.");
    std::_Exit(0);
}

// The game, which opens on the main menu, or with --board the sample board alone.
std::unique_ptr<GameScene> build_scene(engine::Scene& scene, const AppOptions& options, TilesAppearance*& looks) {
    if (options.board_demo) {
        looks = &build_board_demo(scene);
        return nullptr;
    }
    GameSceneOptions scene_options;
    scene_options.cloud_folder = options.cloud_dir;
    auto game = std::make_unique<GameScene>(scene, scene_options);
    looks = game->components()._tiles_appearance;
    return game;
}

// The --theme choices, once the scene has started (the saved choices are in place by then).
void choose_themes(TilesAppearance* looks, const AppOptions& options) {
    if (!looks) return;
    for (const auto& [key, index] : options.themes)
        if (const auto list = TilesAppearance::list_by_key(key)) looks->from_ui_theme_change(*list, index);
}

// --frames counts the frames run; a frame is drawn only when its picture changed.
void log_frames_done(const char* what, int run, uint64_t drawn) {
    engine::log::info(engine::format_text("{0} {1} frames, {2} drawn", what, run, drawn));
}

int run_headless(const AppOptions& options) {
    if (!options.screenshot.empty()) engine::log::warning("ombrevane, no screenshot in headless mode");
    engine::Scene scene;
    TilesAppearance* looks = nullptr;
    const auto game = build_scene(scene, options, looks);
    engine::HeadlessBackend backend(scene);  // before the start: the start-up reads the screen size
    scene.start();
    choose_themes(looks, options);
    const int frames = backend.run_until_quit(options.frames >= 0 ? options.frames : 600);
    wait_for_file_tasks();
    log_frames_done("ombrevane, headless run done after", frames, backend.frames_drawn());
    return 0;
}

int run_windowed(const AppOptions& options) {
    engine::sdl::WindowSettings settings;
    settings.width = options.window_width;
    settings.height = options.window_height;
    auto backend = engine::sdl::SdlBackend::start(settings);
    if (!backend) {
        engine::log::error("ombrevane, could not start the SDL back end");
        return 1;
    }
    backend->_background = {24, 28, 48, 255};
    int frames_run = 0;
    {
        engine::Scene scene;
        TilesAppearance* looks = nullptr;
        const auto game = build_scene(scene, options, looks);
        scene.start();
        choose_themes(looks, options);
        engine::FrameLoop loop;
        engine::connect_frame_loop(loop, scene, *backend);
        while (options.frames < 0 || frames_run < options.frames) {
            const int frame = frames_run;
            if (frame + 1 == options.frames && !options.screenshot.empty()) backend->request_screenshot(options.screenshot);
            push_scripted_clicks(options, frame);
            loop.step_frame();
            ++frames_run;
            if (backend->presented_frames() == 1 && frame == 0) report_first_frame();
            if (scene.quit_requested()) break;  // the quit frame is finished; nothing more is drawn
            backend->wait_for_next_frame(loop);
        }
        // A save being written finishes before the scene and the process go.
        wait_for_file_tasks();
    }
    log_frames_done("ombrevane, done after", frames_run, backend->presented_frames());
    // A screenshot asked for and not written is a failed run: scripts and tests read the file next.
    if (!options.screenshot.empty() && backend->screenshots_written() == 0) {
        engine::log::error("ombrevane, no screenshot was written to " + options.screenshot.string());
        return 1;
    }
    return 0;
}

}  // namespace

int run_game(const AppOptions& options) {
    if (!options.data_dir.empty()) engine::folders::set_data_folder(options.data_dir);
    if (!options.cache_dir.empty()) engine::folders::set_cache_folder(options.cache_dir);
    engine::log::set_file(engine::folders::data_folder() / "ombrevane.log");
    return options.headless ? run_headless(options) : run_windowed(options);
}
