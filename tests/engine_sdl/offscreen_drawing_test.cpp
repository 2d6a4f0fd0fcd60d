#include <SDL_image.h>

#include <filesystem>

#include "engine/log.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "sdl_fixture.hpp"
#include "tests/support/unique_temp.hpp"

namespace engine::sdl {
namespace {

using Drawing = OffscreenSdl;

TEST(ColourConversion, ClampsEachComponentBeforeEightBits) {
    struct Case {
        float in;
        Uint8 out;
    };
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {956.0f, 255}, {-3.0f, 0}, {1.0001f, 255}};
    for (const auto& c : cases) EXPECT_EQ(to_8bit(c.in), c.out) << c.in;
}

TEST_F(Drawing, FramesTheReferenceImageAndClampsColours) {
    open_window(700, 960);  // wider than 9:16: bars of 80 pixels on each side
    SdlDraw draw(*window);
    window->begin_frame(Rgba8{10, 20, 30, 255});
    // A board-style over-bright yellow: green 956 must draw as 255, not wrap.
    draw.fill(RectF{0, 0, 540, 960}, ColorF{1.0f, 956.0f, 0.0f, 1.0f});
    const Rgba8 bar = window->read_pixel(10, 500);
    const Rgba8 frame_bg = window->read_pixel(80 + 400, 800);
    const Rgba8 yellow = window->read_pixel(80 + 100, 100);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_EQ(frame_bg.b, 30);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_EQ(yellow.b, 0);
}

TEST_F(Drawing, DrawsUtf8TextAndWritesAPng) {
    open_window();
    TextCache cache(window->renderer());
    SdlDraw draw(*window);
    window->begin_frame(Rgba8{0, 0, 0, 255});
    const auto font = engine::assets::path("fonts/DejaVuSans.ttf");
    draw.text(cache, "3 × 4 ♫ é", font, 200.0f, 540.0f, 960.0f, ColorF{1, 1, 1, 1}, true);
    TextTexture t = cache.text("3 × 4 ♫ é", font, 100);
    ASSERT_NE(t.texture, nullptr);
    EXPECT_GT(t.width, t.height);
    int lit = 0;
    for (int x = 100; x < 440; x += 2) lit += window->read_pixel(x, 480).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 5);

    const auto file = test_support::unique_temp_path("ombrevane_sdl_test_shot.png");
    ASSERT_TRUE(window->save_png(file));
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);
    std::filesystem::remove(file);
}

TEST_F(Drawing, LineBreaksMakeSeveralLines) {
    open_window();
    TextCache cache(window->renderer());
    const auto font = engine::assets::path("fonts/DejaVuSans.ttf");
    const TextTexture one = cache.text("Well done", font, 40);
    const TextTexture two = cache.text("Well\ndone", font, 40);
    ASSERT_NE(two.texture, nullptr);
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_LT(two.width, one.width);
}

TEST_F(Drawing, MissingPictureOrFontDrawsNothingAndLogsOnce) {
    open_window();
    PictureStore pictures(window->renderer());
    TextCache cache(window->renderer());
    engine::log::clear_capture();
    EXPECT_FALSE(pictures.load("/nonexistent/picture.png"));
    EXPECT_FALSE(pictures.load("/nonexistent/picture.png"));
    EXPECT_EQ(cache.text("a", "/nonexistent/font.ttf", 20).texture, nullptr);
    EXPECT_EQ(cache.text("b", "/nonexistent/font.ttf", 30).texture, nullptr);
    int lines = 0;
    for (const auto& line : engine::log::captured()) lines += line.text.find("nonexistent") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

TEST_F(Drawing, TextCacheDropsTheLeastRecentlyUsed) {
    open_window();
    TextCache cache(window->renderer(), 2);
    const auto font = engine::assets::path("fonts/DejaVuSans.ttf");
    SDL_Texture* a = cache.text("a", font, 20).texture;
    cache.text("b", font, 20);
    EXPECT_EQ(cache.text("a", font, 20).texture, a);  // a is now the most recent
    cache.text("c", font, 20);                          // drops b
    EXPECT_EQ(cache.cached_texts(), 2u);
    EXPECT_EQ(cache.text("a", font, 20).texture, a);
}

}  // namespace
}  // namespace engine::sdl
