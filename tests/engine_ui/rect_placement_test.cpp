/*
 * Checks how interface boxes are placed in their parent and how the canvas is fitted to the
 * screen. Placement is tested first as a pure function, then through live rect transforms under a
 * parent with the same box. The scaling tests change the global screen size through a guard
 * object, and the last one sends clicks through the fitted canvas to a button. Here y grows
 * upwards, unlike in the grid and line layouts.
 */
#include <gtest/gtest.h>

#include "engine/screen.hpp"
#include "ui_fixture.hpp"

using namespace engine;

namespace {
// The parent box of every case: x 100..500, y 200..500.
constexpr UiRect parent_box{100, 200, 400, 300};
}  // namespace

TEST(RectPlacement, BoxFollowsAnchorsPivotPositionAndSizeDelta) {
    struct Case {
        const char* what;
        RectPlacement placement;
        UiRect box;
    };
    // Each placement gives anchor minimum, anchor maximum, pivot, position and size delta. The
    // size is the anchors' span plus the delta, and the position moves the pivot away from its
    // anchor point. For the partial span, the width is 0.5 × 400 + 10 = 210, x is 100 + 0.25 × 400
    // + 5 = 205, and y is 200 + 50 - 0.5 × 80 = 210.
    const Case cases[] = {
        {"centred point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {250, 325, 100, 50}},
        {"bottom left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {110, 220, 100, 50}},
        {"top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {390, 430, 100, 50}},
        {"stretched, inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}}, {120, 230, 360, 240}},
        {"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 100}}, {100, 370, 400, 100}},
        {"partial span, left pivot", {{0.25f, 0}, {0.75f, 0}, {0, 0.5f}, {5, 50}, {10, 80}}, {205, 210, 210, 80}},
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_rect(parent_box, c.placement), c.box) << c.what;
}

TEST(RectPlacement, StretchMarginsHoldForAnyPivotAndSizeAlongKeepsTheAnchors) {
    UiFixture ui;
    SceneObject& parent = ui.scene.create_object("parent", &ui.root);
    rect_of(parent).place({0, 0}, {0, 0}, {parent_box.x, parent_box.y}, {parent_box.width, parent_box.height});
    ui.start();
    for (const Vector2 pivot : {Vector2{0, 1}, Vector2{1, 0}, Vector2{0.5f, 0.5f}, Vector2{0.2f, 0.7f}}) {
        RectTransform& r = rect_of(ui.scene.create_object("child", &parent));
        r.set_pivot(pivot);
        r.stretch(10, 20, 30, 40);  // left, right, top, bottom
        // 100 + 10 = 110 and 200 + 40 = 240; the size is 400 - 10 - 20 = 370 by 300 - 30 - 40 =
        // 230. The pivot must not influence this box, only the local one below, whose origin is
        // the pivot.
        EXPECT_EQ(r.canvas_rect(), (UiRect{110, 240, 370, 230})) << pivot.x << "," << pivot.y;
        EXPECT_EQ(r.rect(), (UiRect{-370 * pivot.x, -230 * pivot.y, 370, 230}));

        // Taken before resizing, because the box must shrink around this point.
        const Vector2 pivot_point{110 + 370 * pivot.x, 240 + 230 * pivot.y};
        r.set_size_along(LayoutAxis::horizontal, 100);
        r.set_size_along(LayoutAxis::vertical, 60);
        const UiRect box = r.canvas_rect();
        EXPECT_EQ(box.width, 100);
        EXPECT_EQ(box.height, 60);
        EXPECT_FLOAT_EQ(box.x + box.width * pivot.x, pivot_point.x);
        EXPECT_FLOAT_EQ(box.y + box.height * pivot.y, pivot_point.y);
        EXPECT_EQ(r.anchor_min(), (Vector2{0, 0}));
        EXPECT_EQ(r.anchor_max(), (Vector2{1, 1}));
    }
}

namespace {
// The screen size is global: every test leaves the reference size behind.
struct ScreenSize {
    ScreenSize(int w, int h) { screen::set_size(w, h); }
    ~ScreenSize() { screen::set_size(1080, 1920); }
};
}  // namespace

TEST(CanvasScaling, ReferenceFrameFitsTheScreenCentredWithBars) {
    struct Case {
        int width, height;
        float scale;
        Vector2 origin;  // screen point of the canvas's bottom left corner
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the space left over is split
    // evenly. At 1080 × 1080 it is 0.5625, so the canvas is 607.5 wide and (1080 - 607.5) / 2 =
    // 236.25 remains on either side.
    const Case cases[] = {
        {1080, 1920, 1.0f, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 1080, 0.5625f, {236.25f, 0}},  // too wide: bars left and right
        {2160, 1920, 1.0f, {540, 0}},
        {1080, 2400, 1.0f, {0, 240}},  // too tall: bars above and below
    };
    for (const Case& c : cases) {
        const ScreenSize size(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(Canvas::scale_factor(), c.scale);
        const Vector2 bottom_left = Canvas::canvas_to_screen({0, 0});
        const Vector2 top_right = Canvas::canvas_to_screen({canvas_reference_width, canvas_reference_height});
        EXPECT_NEAR(bottom_left.x, c.origin.x, 1e-3);
        EXPECT_NEAR(bottom_left.y, c.origin.y, 1e-3);
        EXPECT_NEAR(top_right.x, c.width - c.origin.x, 1e-3);
        EXPECT_NEAR(top_right.y, c.height - c.origin.y, 1e-3);
        const Vector2 back = Canvas::screen_to_canvas(Canvas::canvas_to_screen({300, 1700}));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 1700, 1e-3);
    }
}

TEST(CanvasScaling, ClicksOnALetterboxedScreenReachTheButtonWhereItIsDrawn) {
    UiFixture ui;
    int clicks = 0;
    ui.widget<Button>("ok", {540, 1500}, {200, 100}).on_click.add_listener([&] { ++clicks; });
    ui.start();
    // The screen changes after the interface has started, so clicks must be mapped with the size
    // valid at that moment.
    const ScreenSize size(1080, 1080);
    ui.click({540, 1500});  // the reference point: above the scaled frame
    EXPECT_EQ(clicks, 0);
    // The canvas point (540, 1500) lands at x = 236.25 + 540 × 0.5625 = 540 and y = 843.75; x
    // stays the same because the frame is centred.
    ui.click({540, 1500 * 0.5625f});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UiEventSystem::of(ui.scene).is_over_interface({540, 1500 * 0.5625f}));
}
