// The executable's path through the SDL back end without a display: the dummy video driver and the
// software renderer draw the demo off-screen, and the last frame is written as a PNG.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/assets.hpp"

namespace {

struct Pixel {
    int r, g, b;
};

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
    const auto dir = std::filesystem::temp_directory_path() / "ombrevane_demo_shot";
    std::filesystem::create_directories(dir);
    AppOptions options;
    options.data_dir = dir / "data";
    options.cache_dir = dir / "cache";
    options.frames = 3;
    options.screenshot = dir / "shot.png";
    ASSERT_EQ(run_game(options), 0);

    SDL_Surface* shot = IMG_Load(options.screenshot.string().c_str());
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    // World (x, y) is reference pixel (540 + 100 x, 960 - 100 y), halved in a 540 × 960 window.
    const Pixel red = pixel_at(shot, 320 / 2, 660 / 2);
    const Pixel yellow = pixel_at(shot, 540 / 2, 660 / 2);  // green 956 clamped to full
    const Pixel background = pixel_at(shot, 10, 900);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 80);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_EQ(yellow.b, 0);
    EXPECT_LT(background.r + background.g + background.b, 150);
    int lit = 0;
    for (int x = 0; x < 540; ++x) lit += pixel_at(shot, x, 360 / 2).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 20) << "no text on the text line";
    SDL_FreeSurface(shot);
    std::filesystem::remove_all(dir);
}

TEST(DemoScreenshot, HeadlessRunsWithoutAWindow) {
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);  // a window would fail
    const auto dir = std::filesystem::temp_directory_path() / "ombrevane_demo_headless";
    AppOptions options;
    options.headless = true;
    options.frames = 5;
    options.data_dir = dir;
    options.cache_dir = dir;
    EXPECT_EQ(run_game(options), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
