// A press in the window reaches the collider under it through the letterbox and the camera.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/demo_scene.hpp"
#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"
#include "engine/sdl/sdl_backend.hpp"

namespace {

void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

TEST(DemoPointer, PressInTheWindowReachesTheTileUnderIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    engine::install_test_clock();  // frames of 1/60 s, however fast they run
    engine::sdl::WindowSettings settings;
    settings.width = 700;  // bars of 80 points on both sides
    settings.height = 960;
    auto backend = engine::sdl::SdlBackend::start(settings);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    DemoScene demo = build_demo_scene(scene);
    scene.start();
    engine::FrameLoop loop;
    engine::connect_frame_loop(loop, scene, *backend);
    loop.step_frame();

    // The blue tile at world (2.2, 3): reference (760, 660), window (80 + 380, 330).
    push_mouse(SDL_MOUSEBUTTONDOWN, 80 + 380, 330);
    push_mouse(SDL_MOUSEBUTTONUP, 80 + 380, 330);
    loop.step_frame();
    EXPECT_EQ(demo.tiles[0]->_presses, 0);
    EXPECT_EQ(demo.tiles[1]->_presses, 0);
    EXPECT_EQ(demo.tiles[2]->_presses, 1);
    // A press in the bar hits nothing, even where the frame's edge tile would be if stretched.
    push_mouse(SDL_MOUSEBUTTONDOWN, 20, 330);
    push_mouse(SDL_MOUSEBUTTONUP, 20, 330);
    loop.step_frame();
    int total = 0;
    for (auto* t : demo.tiles) total += t->_presses;
    EXPECT_EQ(total, 1);
    // The press spawned a particle burst that removes itself when it is over.
    EXPECT_NE(scene.find("Burst"), nullptr);
    for (int i = 0; i < 200 && scene.find("Burst") != nullptr; ++i) loop.step_frame();
    EXPECT_EQ(scene.find("Burst"), nullptr);
}

}  // namespace

namespace {

class Lifecycle : public engine::Cloneable<Lifecycle> {
public:
    void on_application_pause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void on_application_quit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

void push_window(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
}

TEST(DemoPointer, MinimiseRestoreAndCloseReachTheScene) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::sdl::SdlBackend::start({});
    ASSERT_TRUE(backend);
    engine::Scene scene;
    auto& life = scene.create_object("Life").add_component<Lifecycle>();
    scene.start();
    engine::FrameLoop loop;
    engine::connect_frame_loop(loop, scene, *backend);
    push_window(SDL_WINDOWEVENT_MINIMIZED);
    loop.step_frame();
    push_window(SDL_WINDOWEVENT_RESTORED);
    push_window(SDL_WINDOWEVENT_CLOSE);
    loop.step_frame();
    EXPECT_EQ(life.events, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(scene.quit_requested());
}

}  // namespace
