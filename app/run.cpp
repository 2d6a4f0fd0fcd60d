#include "app/run.hpp"

#include <cstdio>
#include <ctime>

#include "app/demo_scene.hpp"
#include "engine/clock.hpp"
#include "engine/folders.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/text_format.hpp"
#include "engine/worker_pool.hpp"

namespace {

// The start-up benchmark reads the moment of the first presented frame from standard output.
void report_first_frame() {
    if (std::getenv("OMBREVANE_BENCH_FIRST_FRAME") == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_frame_ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

bool last_frame(const AppOptions& options, int frame) { return options.frames >= 0 && frame + 1 >= options.frames; }

int run_headless(const AppOptions& options) {
    if (!options.screenshot.empty()) engine::log::warning("ombrevane, no screenshot in headless mode");
    DemoScene demo;
    engine::FrameLoop loop;
    loop.stages.frame_steps = [&] { demo.step(); };
    const int frames = options.frames >= 0 ? options.frames : 600;
    loop.run_frames(frames);
    engine::log::info(engine::format_text("ombrevane, headless run done, {0} frames", frames));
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
    DemoScene demo;
    bool quitting = false;
    backend->handlers.pause = [&](bool paused) { demo.on_application_pause(paused); };
    backend->handlers.quit = [&] {
        demo.on_application_quit();
        quitting = true;
    };
    backend->handlers.pointer = [&](const engine::sdl::PointerSample& p) { demo.on_pointer(p); };

    engine::FrameLoop loop;
    int frame = 0;
    loop.stages.platform_events = [&] { backend->pump_events(); };
    loop.stages.frame_steps = [&] { demo.step(); };
    loop.stages.drawing = [&] {
        const auto shot = last_frame(options, frame) ? options.screenshot : std::filesystem::path();
        backend->draw_frame(demo.background(), [&](engine::sdl::SdlDraw& draw) { demo.draw(*backend, draw); }, shot);
        if (backend->presented_frames() == 1) report_first_frame();
    };
    for (; options.frames < 0 || frame < options.frames; ++frame) {
        loop.step_frame();
        if (quitting) break;  // the quit frame is finished; nothing more is drawn
        if (backend->events().paused()) SDL_Delay(50);  // minimised: keep the loop cheap
    }
    // A save being written finishes before the process ends.
    engine::workers().wait_idle();
    engine::log::info(engine::format_text("ombrevane, done after {0} frames", backend->presented_frames()));
    return 0;
}

}  // namespace

int run_game(const AppOptions& options) {
    if (!options.data_dir.empty()) engine::folders::set_data_folder(options.data_dir);
    if (!options.cache_dir.empty()) engine::folders::set_cache_folder(options.cache_dir);
    engine::log::set_file(engine::folders::data_folder() / "ombrevane.log");
    return options.headless ? run_headless(options) : run_windowed(options);
}
