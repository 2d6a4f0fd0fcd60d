// Our PNG encoder, checked by decoding its files with the image library: flat interface colours,
// noise that defeats the matcher, runs longer than a match and repeats farther than the window.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/png_writer.hpp"

namespace {

struct Picture {
    int width, height;
    std::vector<uint8_t> rgb;
};

// The stream reads the caller's bytes in place, so png must stay alive until loading ends, and
// IMG_LoadPNG_RW leaves closing it to the caller. A file that cannot be read gives a 0 × 0
// picture, so the size checks fail instead of the test crashing. Conversion to RGB24 makes
// palette, RGB and RGBA results comparable byte by byte.
Picture decoded(const std::vector<uint8_t>& png) {
    SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(in);
    SDL_RWclose(in);
    if (!loaded) return {0, 0, {}};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    Picture out{rgb->w, rgb->h, {}};
    for (int y = 0; y < rgb->h; ++y) {
        // Rows are copied one by one because pitch may include padding: 97 pixels take 291 bytes,
        // which is not a multiple of four.
        const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
        out.rgb.insert(out.rgb.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return out;
}

TEST(PngWriter, TheImageLibraryReadsBackEveryPixel) {
    struct Case {
        const char* name;
        int width, height;
        uint8_t (*value)(int x, int y, int channel);
    };
    const Case cases[] = {
        {"one pixel", 1, 1, [](int, int, int c) { return static_cast<uint8_t>(40 * c + 7); }},
        {"flat bars and a button", 540, 960,
         [](int x, int y, int c) { return static_cast<uint8_t>(y < 130 ? 20 : (x > 100 && x < 300 && y > 400 && y < 480) ? 230 - c * 60 : 48 - c * 8); }},
        {"noise", 97, 61,
         [](int x, int y, int c) { return static_cast<uint8_t>((x * 7919u + y * 104729u + c * 31u) * 2654435761u >> 24); }},
        {"a stripe pattern repeating past the window", 4000, 12,
         [](int x, int, int c) { return static_cast<uint8_t>((x % 3000) * 13 + c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgb;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int ch = 0; ch < 3; ++ch) rgb.push_back(c.value(x, y, ch));
        const Picture back = decoded(engine::encode_png_rgb(c.width, c.height, rgb));
        EXPECT_EQ(back.width, c.width);
        EXPECT_EQ(back.height, c.height);
        EXPECT_TRUE(back.rgb == rgb);
    }
}

TEST(PngWriter, FlatPicturesCompressAndBadSizesAreRefused) {
    const std::vector<uint8_t> flat(1080 * 1920 * 3, 90);
    // The raw picture is 1080 × 1920 × 3 = 6,220,800 bytes, so the file must stay below 124,416.
    EXPECT_LT(engine::encode_png_rgb(1080, 1920, flat).size(), flat.size() / 50);
    EXPECT_THROW(engine::encode_png_rgb(0, 10, {}), std::invalid_argument);
    // A 2 × 2 picture needs 2 × 2 × 3 = 12 bytes, so 11 is one short.
    EXPECT_THROW(engine::encode_png_rgb(2, 2, std::vector<uint8_t>(11)), std::invalid_argument);
}

}  // namespace
