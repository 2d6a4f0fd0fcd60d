/*
 * Checks that colours, texts, pictures and kept copies come out as the right pixels, mostly by
 * drawing into a hidden window and reading the output back. The fixture starts SDL. A drawing test
 * then opens its window before creating stores, caches or drawers, because these are built on the
 * window or its renderer. As test locals they are destroyed before TearDown closes the window. The
 * last two picture tests draw one scene in two ways, take both frames through frame_pixels and
 * compare them channel by channel with a small tolerance. Positions are given in a 1080 × 1920
 * reference frame, so 540, 960 lands at pixel 270, 480 of the default window.
 */
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/sdl/scaled_copies.hpp"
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
    // Halves round up: 0.5 × 255 = 127.5 gives 128. Values outside 0 to 1 must be limited before
    // the cast, since 956 × 255 does not fit in a Uint8.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {956.0f, 255}, {-3.0f, 0}, {1.0001f, 255}};
    for (const auto& c : cases) EXPECT_EQ(to_8bit(c.in), c.out) << c.in;
}

TEST_F(Drawing, FramesTheReferenceImageAndClampsColours) {
    open_window(700, 960);  // wider than 9:16: bars of 80 pixels on each side
    SdlDraw draw(*window);
    window->begin_frame(Rgba8{10, 20, 30, 255});
    // A board-style over-bright yellow: green 956 must draw as 255, not wrap.
    draw.fill(RectF{0, 0, 540, 960}, ColorF{1.0f, 956.0f, 0.0f, 1.0f});
    // At half scale the fill covers window x 80 to 350 and y 0 to 480. So 180, 100 lies in it,
    // 480, 800 shows the frame's background, and x = 10 is in the left bar, which stays black
    // rather than taking the background colour.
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
    // Row 480 passes through the middle of the text. Which pixels are lit depends on glyph shapes,
    // so 170 samples along the row need only give more than 5 bright ones.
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
    // Lines captured earlier must not be counted below.
    engine::log::clear_capture();
    EXPECT_FALSE(pictures.load("/nonexistent/picture.png"));
    EXPECT_FALSE(pictures.load("/nonexistent/picture.png"));
    EXPECT_EQ(cache.text("a", "/nonexistent/font.ttf", 20).texture, nullptr);
    // Another text and another size, but the same missing font: the log is expected once per file,
    // not once per request.
    EXPECT_EQ(cache.text("b", "/nonexistent/font.ttf", 30).texture, nullptr);
    int lines = 0;
    for (const auto& line : engine::log::captured()) lines += line.text.find("nonexistent") != std::string::npos;
    EXPECT_EQ(lines, 2);
}

// Opaque means every pixel's alpha is full, whatever the layout of the decoded pixels: one pixel
// short of full, wherever its format keeps alpha, makes the picture blended.
TEST_F(Drawing, APictureIsOpaqueOnlyWhenEveryPixelIs) {
    open_window();
    PictureStore pictures(window->renderer());
    struct Case {
        Uint32 format;
        int clear_x, clear_y;  // the pixel given alpha 254; -1: none
        bool opaque;
    };
    // The odd pixels sit inside, on an edge and in the last corner (7, 9 of 8 × 10), so a scan
    // that stops early is caught. RGB24 has no alpha at all and counts as opaque.
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, -1, -1, true},     {SDL_PIXELFORMAT_RGBA32, 6, 4, false},
        {SDL_PIXELFORMAT_ARGB8888, -1, -1, true},   {SDL_PIXELFORMAT_ARGB8888, 0, 9, false},
        {SDL_PIXELFORMAT_RGBA8888, 7, 9, false},    {SDL_PIXELFORMAT_RGB24, -1, -1, true},
        {SDL_PIXELFORMAT_ARGB4444, 3, 3, false},
    };
    for (const Case& c : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 10, 32, c.format);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        if (c.clear_x >= 0) {
            const SDL_Rect one{c.clear_x, c.clear_y, 1, 1};
            // Four-bit alpha keeps only the top bits: 254 >> 4 is 15, the same as full, so the
            // pixel would not differ. 200 >> 4 is 12, which does.
            SDL_FillRect(s, &one, SDL_MapRGBA(s->format, 10, 200, 30, c.format == SDL_PIXELFORMAT_ARGB4444 ? 200 : 254));
        }
        EXPECT_EQ(pictures.make("case", s).opaque, c.opaque) << SDL_GetPixelFormatName(c.format) << " " << c.clear_x;
        SDL_FreeSurface(s);
    }
}

TEST_F(Drawing, TextCacheDropsTheLeastRecentlyUsed) {
    open_window();
    TextCache cache(window->renderer(), 2);
    const auto font = engine::assets::path("fonts/DejaVuSans.ttf");
    SDL_Texture* a = cache.text("a", font, 20).texture;
    cache.text("b", font, 20);
    // This request is a check and a step at once: without it a would be the oldest entry, and c
    // would push out a instead of b.
    EXPECT_EQ(cache.text("a", font, 20).texture, a);  // a is now the most recent
    cache.text("c", font, 20);                          // drops b
    EXPECT_EQ(cache.cached_texts(), 2u);
    EXPECT_EQ(cache.text("a", font, 20).texture, a);
}

// Every output pixel of the frame drawn so far.
std::vector<Uint32> frame_pixels(const SdlWindow& window) {
    std::vector<Uint32> pixels(static_cast<size_t>(window.output_width() * window.output_height()));
    // The last argument is the row length in bytes, four per pixel, and must match the width used
    // to size the vector.
    SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), window.output_width() * 4);
    return pixels;
}

// A picture whose four corners differ, with a soft left edge: a wrong turn, mirror or scale shows.
SDL_Surface* corner_pattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8 r = x < w / 2 ? 255 : 0, g = y < h / 2 ? 255 : 0, b = static_cast<Uint8>(x * 255 / w);
            // Alpha runs 0, 64, 128, 192 over the first four columns, then stays at 255.
            const Uint8 a = static_cast<Uint8>(x < 4 ? 64 * x : 255);
            // Pitch is in bytes and may include padding, so the row step is pitch / 4 rather than
            // w.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

TEST_F(Drawing, KeptCopiesDrawWhatScalingTurningAndMirroringDraw) {
    open_window();
    // Declared before the store and the cache that hold its address, so it is destroyed after
    // them.
    ScaledCopies copies(window->renderer());
    PictureStore pictures(window->renderer(), &copies);
    TextCache texts(window->renderer(), 256, &copies);
    SDL_Surface* pattern = corner_pattern(96, 64);
    const Picture picture = pictures.make("pattern", pattern);
    SDL_FreeSurface(pattern);
    const TextTexture letters = texts.text("Ab", engine::assets::path("fonts/DejaVuSans-Bold.ttf"), 60);
    const Picture text{letters.texture, letters.width, letters.height};
    ASSERT_TRUE(picture && text);
    SdlDraw scaled_each_time(*window);
    SdlDraw from_copies(*window);
    from_copies.use_scaled_copies(&copies);

    struct Case {
        std::string what;
        Picture picture;
        float width, height, angle;  // reference pixels (the window is half of it); degrees clockwise
    };
    // Sizes are halved on output: 300 × 180 enlarges the 96 × 64 pattern to 150 × 90, and 120 × 80
    // shrinks it to 60 × 40. The text is doubled so that it draws at its own size and only the
    // turn is tested. A turn of -270 equals one of 90.
    const std::vector<Case> cases{
        {"scaled up", picture, 300, 180, 0},
        {"scaled down", picture, 120, 80, 0},
        {"a quarter turn", picture, 300, 180, 90},
        {"three quarters the other way", picture, 300, 180, -270},
        {"half a turn", picture, 300, 180, 180},
        {"mirrored", picture, -300, 180, 0},
        {"mirrored and turned", picture, 300, -180, 270},
        {"a text on its side", text, static_cast<float>(letters.width) * 2, static_cast<float>(letters.height) * 2, 90},
    };
    const ColorF tint{1.0f, 0.6f, 0.8f, 0.9f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](SdlDraw& draw) {
            window->begin_frame(Rgba8{30, 40, 50, 255});
            draw.picture(c.picture, nullptr, 540, 960, c.width, c.height, c.angle, tint);
        };
        draw(scaled_each_time);
        const std::vector<Uint32> expected = frame_pixels(*window);
        // Copies left by the previous case would spoil the count of one checked below.
        copies.forget(picture.texture);
        copies.forget(text.texture);
        for (int frame = 0; frame < 3; ++frame) {  // a way of drawing is kept from its second frame
            copies.next_frame();
            draw(from_copies);
        }
        // Proves that a copy exists for this case; otherwise the two frames could match without
        // one ever being made.
        ASSERT_EQ(copies.size(), 1u);
        // The same picture, allowing the half pixel by which a centre between two pixels may round.
        const std::vector<Uint32> drawn = frame_pixels(*window);
        int fewest = -1;
        // Tries nine whole-frame shifts of up to one pixel. One single shift must match
        // everywhere, so errors in different directions cannot excuse each other. The outermost
        // pixels are skipped to keep y + dy and x + dx within the frame.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int different = 0;
                for (int y = 1; y + 1 < window->output_height(); ++y)
                    for (int x = 1; x + 1 < window->output_width(); ++x) {
                        const Uint32 a = drawn[static_cast<size_t>(y * window->output_width() + x)];
                        const Uint32 b = expected[static_cast<size_t>((y + dy) * window->output_width() + x + dx)];
                        for (int shift = 0; shift < 32; shift += 8)
                            if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > 2) {
                                ++different;
                                break;
                            }
                    }
                if (fewest < 0 || different < fewest) fewest = different;
            }
        EXPECT_EQ(fewest, 0);
    }
}

// Output pixels in which some channel differs by more than a rounding step.
int pixels_apart(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    // A pixel counts once, however many channels differ: 100 against 102 passes, 100 against 103
    // counts. The casts to int come before the subtraction because an unsigned difference would
    // wrap below zero.
    int different = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)) > 2) {
                ++different;
                break;
            }
    return different;
}

TEST_F(Drawing, APictureKeptAtItsDrawnSizeDrawsWhatTheFullPictureDrew) {
    open_window();  // half the reference frame: a reference box draws at half its size
    SdlDraw draw(*window);
    struct Case {
        std::string what;
        std::string file;
        std::optional<SDL_Rect> source;  // in the picture's own pixels
        float width, height;             // reference pixels
    };
    const std::vector<Case> cases{
        {"the moon at a quarter", "pictures/scenery/backgrounds/night_moon.png", std::nullopt, 128, 128},
        {"the moon between whole pixels", "pictures/scenery/backgrounds/night_moon.png", std::nullopt, 127.5f, 127.5f},
        {"stars at half, squeezed", "pictures/scenery/backgrounds/night_stars.png", std::nullopt, 1024, 384},
        {"the right half of the hills", "pictures/scenery/backgrounds/night_hills_near.png", SDL_Rect{512, 0, 512, 300},
         512, 300},
    };
    const ColorF tint{1.0f, 0.8f, 0.9f, 0.85f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = engine::assets::path(c.file);
        // Points into the case itself, which outlives the lambda; null draws the whole picture.
        const SDL_Rect* source = c.source ? &*c.source : nullptr;
        auto drawn = [&](const Picture& picture) {
            window->begin_frame(Rgba8{30, 40, 50, 255});
            draw.picture(picture, source, 540, 960, c.width, c.height, 0, tint);
            return frame_pixels(*window);
        };
        PictureStore full_size(window->renderer());
        const Picture full = full_size.load(file);
        ASSERT_TRUE(full);
        const std::vector<Uint32> expected = drawn(full);

        // A separate store, so the full-size load neither supplies this one's picture nor adds to
        // its decode count.
        PictureStore smaller(window->renderer());
        const int region_w = source ? source->w : full.width, region_h = source ? source->h : full.height;
        // Output pixels per picture pixel, measured on the drawn region: for the hills 512 * 0.5 /
        // 512 = 0.5. The 0.5 is the window's share of the reference frame.
        const DrawnScale scale{c.width * 0.5f / static_cast<float>(region_w), c.height * 0.5f / static_cast<float>(region_h)};
        const Picture kept = smaller.load(file, scale);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept.width, full.width) << "regions stay in the picture's own pixels";
        int texture_w = 0, texture_h = 0;
        SDL_QueryTexture(kept.texture, nullptr, nullptr, &texture_w, &texture_h);
        // Sizes are cut to whole pixels: a drawn width of 127.5 asks for 63.75 and keeps 63. The
        // small addition stops a product such as 127.9999 from losing a pixel to float rounding.
        EXPECT_EQ(texture_w, static_cast<int>(static_cast<float>(full.width) * scale.x + 1e-3f));
        EXPECT_EQ(texture_h, static_cast<int>(static_cast<float>(full.height) * scale.y + 1e-3f));
        EXPECT_EQ(pixels_apart(drawn(kept), expected), 0);

        EXPECT_EQ(smaller.load(file, scale).texture, kept.texture) << "drawn again at that size: kept";
        EXPECT_EQ(smaller.decodes(), 1u);
        // Growing in one direction alone is enough to need a new decode.
        const Picture bigger = smaller.load(file, DrawnScale{scale.x * 1.5f, scale.y});
        EXPECT_EQ(smaller.decodes(), 2u) << "drawn bigger than kept: decoded again";
        SDL_QueryTexture(bigger.texture, nullptr, nullptr, &texture_w, &texture_h);
        // The scale is capped at 1, as more than the picture's full width is not required. The one
        // pixel of slack covers the cut to whole pixels, and a larger texture also passes.
        EXPECT_GE(static_cast<float>(texture_w), static_cast<float>(full.width) * std::min(1.0f, scale.x * 1.5f) - 1.0f);
    }
}

}  // namespace
}  // namespace engine::sdl
