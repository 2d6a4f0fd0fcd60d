#include "engine/sdl/letterbox.hpp"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(Letterbox, KeepsNineBySixteenInAnyWindow) {
    struct Case {
        int w, h;
        int x, y, fw, fh;
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // exact portrait
        {1080, 1920, 0, 0, 1080, 1920},  // reference size (high-DPI output of 540 × 960)
        {1000, 960, 230, 0, 540, 960},   // too wide: bars left and right
        {540, 1200, 0, 120, 540, 960},   // too tall: bars top and bottom
        {1921, 1080, 656, 0, 608, 1080}, // landscape monitor
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.w, c.h);
        EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.fh) << c.w << "x" << c.h;
        EXPECT_LE(box.x + box.width, c.w);
        EXPECT_LE(box.y + box.height, c.h);
    }
}

TEST(Letterbox, MapsOutputPixelsToTheReferenceFrameAndBack) {
    const Letterbox box = Letterbox::fit(1000, 960);  // frame at x 230, scale 0.5
    EXPECT_FLOAT_EQ(box.to_reference_x(230.0f), 0.0f);
    EXPECT_FLOAT_EQ(box.to_reference_x(770.0f), 1080.0f);
    EXPECT_FLOAT_EQ(box.to_reference_y(480.0f), 960.0f);
    EXPECT_FLOAT_EQ(box.to_output_x(box.to_reference_x(400.0f)), 400.0f);
    EXPECT_FALSE(box.contains_reference(box.to_reference_x(100.0f), 10.0f));  // in the left bar
    EXPECT_TRUE(box.contains_reference(box.to_reference_x(500.0f), 10.0f));
}

TEST(Letterbox, MinimisedWindowKeepsConversionsFinite) {
    const Letterbox box = Letterbox::fit(0, 0);
    EXPECT_EQ(box.width, 0);
    EXPECT_FLOAT_EQ(box.to_reference_x(10.0f), 10.0f);
}

}  // namespace
}  // namespace engine::sdl
