// The SDL back end without a display: the dummy video driver and the software renderer draw the
// demo scene off-screen, and the last frame is written as a PNG; the executable's headless path.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/demo_scene.hpp"
#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"
#include "engine/scene.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "tests/support/game_folders.hpp"

namespace {

struct Pixel {
    int r, g, b;
};

// Copies one pixel's bytes into a zeroed value, so formats with fewer than four bytes work too.
// Rows are found through the pitch because they can be wider than their pixels. The caller keeps x
// and y inside the surface; nothing is checked here.
Pixel pixel_at(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(DemoScreenshot, SoftwareRendererDrawsSpritesClampedColoursAndText) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    const auto dir = test_support::unique_temp_path("ombrevane_demo_shot");
    std::filesystem::create_directories(dir);
    const auto shot_file = dir / "shot.png";
    {
        engine::install_test_clock();
        auto backend = engine::sdl::SdlBackend::start(engine::sdl::WindowSettings{});
        ASSERT_TRUE(backend);
        backend->_background = {24, 28, 48, 255};
        engine::Scene scene;
        build_demo_scene(scene);
        scene.start();
        engine::FrameLoop loop;
        engine::connect_frame_loop(loop, scene, *backend);
        loop.step_frame();
        loop.step_frame();
        // The request comes before the step because that frame writes the file, which is opened
        // only after the back end is gone.
        backend->request_screenshot(shot_file);
        loop.step_frame();
    }

    SDL_Surface* shot = IMG_Load(shot_file.string().c_str());
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // World (x, y) is reference pixel (540 + 100 x, 960 - 100 y), halved in a 540 × 960 window.
    const Pixel red = pixel_at(shot, 320 / 2, 660 / 2);
    // World (0, 3) is reference (540, 660), so pixel (270, 330). Keeping only the low byte of 956
    // would give 188, so a full 255 shows that the value was clamped and not wrapped.
    const Pixel yellow = pixel_at(shot, 540 / 2, 660 / 2);  // green 956 clamped to full
    // A point far from the tiles: the background set above sums to 24 + 28 + 48 = 100, under the
    // limit of 150.
    const Pixel background = pixel_at(shot, 10, 900);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 80);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_EQ(yellow.b, 0);
    EXPECT_LT(background.r + background.g + background.b, 150);
    int lit = 0;
    // Scans pixel row 180, which is world y = 6, across the full width and counts the bright
    // pixels; the exact glyph shapes do not matter.
    for (int x = 0; x < 540; ++x) lit += pixel_at(shot, x, 360 / 2).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 20) << "no text on the text line";
    SDL_FreeSurface(shot);
    // A failed ASSERT returns before this line, and the folder then stays on disk.
    std::filesystem::remove_all(dir);
}

TEST(DemoScreenshot, HeadlessRunsWithoutAWindow) {
    // The variable lasts for the whole process, so a test that opens a window has to set its own
    // driver first.
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);  // a window would fail
    const test_support::GameFolders folders("ombrevane_demo_headless");
    AppOptions options;
    options.headless = true;
    options.frames = 5;
    options.data_dir = folders.data();
    options.cache_dir = folders.cache();
    EXPECT_EQ(run_game(options), 0);
}

}  // namespace
