#include <gtest/gtest.h>

#include <vector>

#include "engine/ui_event_system.hpp"
#include "engine/ui_text_tweener.hpp"
#include "engine/ui_tweens.hpp"
#include "ui_fixture.hpp"

using namespace engine;

namespace {
// A vertical scroll view 800 × 600 centred at (540, 960): canvas y 660..1260.
struct ScrollFixture : UiFixture {
    ScrollView& view;
    RectTransform& content;
    std::vector<Vector2> heard;

    explicit ScrollFixture(float content_height)
        : view(element("scroll", nullptr, {540, 960}, {800, 600}).add_component<ScrollView>()),
          content(rect_of(scene.create_object("content", &view.object()))) {
        view.set_viewport(&rect_of(view.object()));
        view.set_content(&content);
        content.set_size_along(LayoutAxis::vertical, content_height);
        view.on_value_changed.add_listener([this](Vector2 p) { heard.push_back(p); });
    }
    SceneObject& row(const std::string& name, Vector2 size) {
        SceneObject& o = scene.create_object(name, &content.object());
        rect_of(o).place({0, 1}, {0.5f, 0.5f}, {}, size);
        o.add_component<Image>();
        return o;
    }
};
}  // namespace

TEST(ScrollLayout, VerticalGroupRowsFollowTheScrollPosition) {
    ScrollFixture ui(20 + 10 * 100 + 9 * 10);  // 1110: 510 hidden
    auto& group = ui.content.object().add_component<VerticalLayoutGroup>();
    group.spacing = 10;
    group.padding = {30, 30, 20, 0};
    group.control_child_cross_size = true;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(&ui.row("row" + std::to_string(i), {50, 100}));
    rows[1]->add_component<LayoutElement>().min_height = 40;  // a spacer-like minimum
    SceneObject& ignored = ui.row("ignored", {30, 30});  // a rectangle the group must leave where it is
    rect_of(ignored).set_anchored_position({7, -9});
    ignored.add_component<LayoutElement>().ignore_layout = true;
    rows[5]->set_as_last_sibling();
    ui.start();
    ui.backend->step_frame();

    // At the top: row 0 starts 20 below the viewport's top edge (1260), full inner width.
    EXPECT_EQ(rect_of(*rows[0]).canvas_rect(), (UiRect{170, 1140, 740, 100}));
    EXPECT_EQ(rect_of(*rows[1]).canvas_rect().y, 1140 - 10 - 40);
    EXPECT_EQ(rect_of(*rows[2]).canvas_rect().y_max(), 1140 - 10 - 40 - 10);
    EXPECT_EQ(rect_of(*rows[6]).canvas_rect().y_max(), rect_of(*rows[4]).canvas_rect().y - 10);  // sibling order
    EXPECT_EQ(rect_of(*rows[5]).canvas_rect().y_max(), rect_of(*rows[9]).canvas_rect().y - 10);  // no gap for the ignored
    EXPECT_EQ(rect_of(ignored).anchored_position(), (Vector2{7, -9}));
    EXPECT_EQ(rect_of(ignored).canvas_rect().width, 30);

    ui.view.set_vertical_normalized_position(0);  // the bottom
    ui.backend->step_frame();
    EXPECT_EQ(rect_of(*rows[0]).canvas_rect().y, 1140 + 510);
    EXPECT_FLOAT_EQ(ui.view.vertical_normalized_position(), 0);
    ui.view.set_vertical_normalized_position(5);  // clamped to the top
    EXPECT_FLOAT_EQ(ui.view.vertical_normalized_position(), 1);
}

TEST(ScrollLayout, GridCellsInAScrollView) {
    ScrollFixture ui(1000);
    auto& grid = ui.content.object().add_component<GridLayoutGroup>();
    grid.cell_size = {200, 150};
    grid.spacing = {10, 20};
    grid.padding = {40, 0, 30, 0};
    grid.constraint_count = 3;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(&ui.row("cell" + std::to_string(i), {10, 10}));
    cells[0]->set_active(false);  // inactive children take no cell
    ui.start();
    ui.backend->step_frame();
    // Content top = 1260; cells from x 140 (viewport left) + 40.
    EXPECT_EQ(rect_of(*cells[1]).canvas_rect(), (UiRect{180, 1260 - 30 - 150, 200, 150}));
    EXPECT_EQ(rect_of(*cells[6]).canvas_rect(), (UiRect{180 + 420, 1260 - 30 - 150 - 170, 200, 150}));
    EXPECT_EQ(rect_of(*cells[7]).canvas_rect(), (UiRect{180, 1260 - 30 - 150 - 340, 200, 150}));
    // The viewport clips: a cell scrolled out of it is not hit.
    EXPECT_FALSE(cells[7]->get_component<Image>()->hit({190, 700}));
    EXPECT_TRUE(cells[1]->get_component<Image>()->hit({190, 1100}));
}

TEST(ScrollLayout, PositionChangedIsHeardOncePerFrameAfterTheChange) {
    ScrollFixture ui(1600);  // 1000 hidden
    ui.start();
    ui.backend->step_frame();
    ASSERT_EQ(ui.heard.size(), 1u);  // the first frame reports the starting state
    EXPECT_FLOAT_EQ(ui.heard[0].y, 1);
    ui.backend->step_frame();
    EXPECT_EQ(ui.heard.size(), 1u);  // nothing moved

    ui.view.set_vertical_normalized_position(0.5f);
    ui.view.set_vertical_normalized_position(0.25f);
    EXPECT_EQ(ui.heard.size(), 1u);  // never from inside the setter
    ui.backend->step_frame();
    ASSERT_EQ(ui.heard.size(), 2u);
    EXPECT_FLOAT_EQ(ui.heard[1].y, 0.25f);

    ui.content.set_size_along(LayoutAxis::vertical, 2600);  // a content size change is heard too
    ui.backend->step_frames(2);
    ASSERT_EQ(ui.heard.size(), 3u);
    EXPECT_NEAR(ui.heard[2].y, 1 - 750.0f / 2000.0f, 1e-5);

    // A drag moves the content with the pointer; a button under the press is not clicked.
    auto& cell = ui.row("cell", {200, 100});
    rect_of(cell).set_anchored_position({400, -300});
    ui.view.set_vertical_normalized_position(1);
    auto& button = cell.add_component<Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    ui.backend->step_frame();
    const UiRect before = rect_of(cell).canvas_rect();
    const Vector2 p = before.center();
    ui.backend->press(p);
    ui.backend->move(p + Vector2{0, 30});
    ui.backend->move(p + Vector2{0, 80});
    ui.backend->release(p + Vector2{0, 80});
    ui.backend->step_frame();
    EXPECT_EQ(rect_of(cell).canvas_rect().y, before.y + 80);
    EXPECT_EQ(clicks, 0);
}

TEST(UiTweens, AnchoredShakeEndsAtRestAndIsKilledWithTheRectangle) {
    UiFixture ui;
    SceneObject& board = ui.element("board", nullptr, {540, 1500}, {600, 300});
    RectTransform& rect = rect_of(board);
    ui.start();
    const Vector2 rest = rect.anchored_position();
    bool done = false;
    tween::shake_anchored_position(rect, 1.0f, 5, 15, 90, false, true).on_complete([&] { done = true; });
    ui.backend->step_seconds(0.3);
    EXPECT_NE(rect.anchored_position(), rest);
    EXPECT_LE(Vector2::distance(rect.anchored_position(), rest), 5.01f);
    EXPECT_EQ(tween::kill(rect), 1);
    EXPECT_FALSE(done);
    tween::shake_anchored_position(rect, 1.0f, 5, 15, 90, true, true).on_complete([&] { done = true; });
    ui.backend->step_seconds(0.5);
    const Vector2 mid = rect.anchored_position();
    EXPECT_EQ(mid.x, std::round(mid.x));  // snapping
    EXPECT_EQ(mid.y, std::round(mid.y));
    ui.backend->step_seconds(0.6);
    EXPECT_TRUE(done);
}

TEST(TextTweener, CharactersJumpTurnAndColourAfterTakingInTheText) {
    UiFixture ui;
    auto& text = ui.element("big", nullptr, {540, 960}, {1000, 200}).add_component<Text>();
    text.set_text("Win");
    auto& tweener = text.object().add_component<TextCharacterTweener>();
    ui.start();
    EXPECT_EQ(tweener.character_count(), 3u);
    text.set_text("Win!!");
    tweener.refresh();  // takes in the changed text
    ASSERT_EQ(tweener.character_count(), 5u);
    EXPECT_EQ(text.character_tweener(), &tweener);

    bool done = false;
    tweener.jump_character_offset(4, {0, 0, -5}, 3, 2, 1.0f).set_ease(Ease::linear);
    tweener.rotate_character(1, {0, 0, 720}, 1.0f, RotateMode::fast_beyond_360).set_ease(Ease::linear);
    tweener.color_character(0, {1, 0, 0, 1}, 1.0f).on_complete([&] { done = true; });
    tweener.shake_character_rotation(2, 1.0f, {0, 0, 30});
    tweener.rotate_character(3, {0, 0, 350}, 1.0f);  // the short way round: to -10
    tweener.color_character(9, {1, 0, 0, 1}, 1.0f);  // no such character: nothing happens
    ui.backend->step_seconds(0.25);
    EXPECT_TRUE(tweener.is_animated());
    EXPECT_NEAR(tweener.character(4).offset.y, 3.0f, 0.2f);  // top of the first hop
    EXPECT_NEAR(tweener.character(1).rotation.z, 180.0f, 5.0f);
    ui.backend->step_seconds(0.8);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweener.character(4).offset, (Vector3{0, 0, -5}));
    EXPECT_EQ(tweener.character(1).rotation.z, 720.0f);
    EXPECT_EQ(tweener.character(2).rotation, (Vector3{}));  // a shake ends at rest
    EXPECT_FLOAT_EQ(tweener.character(3).rotation.z, -10.0f);
    EXPECT_EQ(tweener.character_color(0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tweener.character_color(3), text.color());
    // A new jump starts where the last one left the character.
    tweener.jump_character_offset(4, {0, 0, 0}, 3, 1, 1.0f).set_ease(Ease::linear);
    ui.backend->step_seconds(0.5);
    EXPECT_NEAR(tweener.character(4).offset.z, -2.5f, 0.2f);
    tweener.refresh();
    EXPECT_FALSE(tweener.is_animated());
}

TEST(ScrollLayout, HorizontalPositionRunsLeftToRight) {
    UiFixture ui;
    SceneObject& strip = ui.element("strip", nullptr, {540, 960}, {600, 200});
    strip.add_component<Image>();  // the pointer target that takes drags and the wheel
    auto& view = strip.add_component<ScrollView>();
    view.set_vertical(false);
    view.set_horizontal(true);
    RectTransform& content = rect_of(ui.scene.create_object("content", &view.object()));
    view.set_content(&content);
    content.set_size_along(LayoutAxis::horizontal, 1000);
    ui.start();
    EXPECT_FLOAT_EQ(view.horizontal_normalized_position(), 0);
    EXPECT_EQ(content.canvas_rect().x, 240);  // left edges together
    view.set_horizontal_normalized_position(1);
    EXPECT_EQ(content.canvas_rect().x_max(), 840);  // right edges together
    UiEventSystem::of(ui.scene).pointer_scroll({540, 960}, 1);  // one wheel step back towards the start
    EXPECT_EQ(content.canvas_rect().x_max(), 840 + view.scroll_sensitivity);

    // Dragging left by 100 from the left edge moves the content with the finger: a quarter across.
    view.set_horizontal_normalized_position(0);
    ui.backend->press({700, 960});
    ui.backend->move({650, 960});
    ui.backend->move({600, 960});
    ui.backend->release({600, 960});
    ui.backend->step_frame();
    EXPECT_EQ(content.canvas_rect().x, 240 - 100);
    EXPECT_NEAR(view.horizontal_normalized_position(), 0.25f, 1e-5);
}

TEST(Widgets, TemplateCopiesPointAtTheirOwnParts) {
    UiFixture ui;
    SceneObject& cell = ui.scene.create_template("cell");
    rect_of(cell).place({0, 1}, {0.5f, 0.5f}, {}, {200, 100});
    auto& image = cell.add_component<Image>();
    auto& button = cell.add_component<Button>();
    button.set_target_graphic(&image);
    SceneObject& fill = ui.scene.create_object("fill", &cell);
    rect_of(fill).stretch();
    auto& slider = cell.add_component<Slider>();
    slider.set_fill_rect(&rect_of(fill));
    ui.start();
    SceneObject& copy = ui.scene.instantiate(cell, &ui.root);
    auto* copied_button = copy.get_component<Button>();
    auto* copied_slider = copy.get_component<Slider>();
    EXPECT_EQ(copied_button->target_graphic(), copy.get_component<Image>());
    EXPECT_EQ(copied_slider->fill_rect(), copy.child(0)->get_component<RectTransform>());
    copied_slider->set_value(0.5f);
    EXPECT_EQ(copy.child(0)->get_component<RectTransform>()->anchor_max().x, 0.5f);
    EXPECT_EQ(rect_of(fill).anchor_max().x, 0.0f);  // the template is untouched
}

TEST(Layout, HorizontalGroupTakesMinimumsAndSkipsInactiveChildren) {
    UiFixture ui;
    // A 1000 × 200 group at x 40..1040, y 860..1060.
    SceneObject& strip = ui.element("strip", nullptr, {540, 960}, {1000, 200});
    auto& group = strip.add_component<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding = {20, 0, 5, 0};
    SceneObject& a = ui.element("a", &strip, {}, {50, 60});
    SceneObject& b = ui.element("b", &strip, {}, {50, 60});
    auto& minimum = b.add_component<LayoutElement>();
    minimum.min_width = 80;    // along the axis: the width
    minimum.min_height = 100;  // across: at least this high
    ui.element("off", &strip, {}, {50, 60}).set_active(false);
    SceneObject& c = ui.element("c", &strip, {}, {30, 300});
    c.add_component<LayoutElement>().min_height = 100;  // already higher
    ui.start();
    ui.backend->step_frame();
    EXPECT_EQ(rect_of(a).canvas_rect(), (UiRect{60, 1055 - 60, 50, 60}));
    EXPECT_EQ(rect_of(b).canvas_rect(), (UiRect{120, 1055 - 100, 80, 100}));
    EXPECT_EQ(rect_of(c).canvas_rect(), (UiRect{210, 1055 - 300, 30, 300}));
}

TEST(Layout, GridConstraintsFixCellsPerRowOrColumn) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        int count;
        std::vector<Vector2> top_lefts;  // from the group's top left, y down
    };
    const Case cases[] = {
        {"three per row", GridConstraint::fixed_column_count, 3, {{10, 5}, {130, 5}, {250, 5}, {10, 125}, {130, 125}}},
        {"two per column", GridConstraint::fixed_row_count, 2, {{10, 5}, {10, 125}, {130, 5}, {130, 125}, {250, 5}}},
        // 470 wide, padding 10 + 0: four cells and three gaps fill the 460 inside exactly.
        {"as many as fit", GridConstraint::flexible, 1, {{10, 5}, {130, 5}, {250, 5}, {370, 5}, {10, 125}}},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        // A 470 × 400 group at x 305..775, y 760..1160.
        SceneObject& box = ui.element("grid", nullptr, {540, 960}, {470, 400});
        auto& grid = box.add_component<GridLayoutGroup>();
        grid.cell_size = {100, 100};
        grid.spacing = {20, 20};
        grid.padding = {10, 0, 5, 0};
        grid.constraint = c.constraint;
        grid.constraint_count = c.count;
        std::vector<SceneObject*> cells;
        for (size_t i = 0; i < c.top_lefts.size(); ++i) cells.push_back(&ui.element("cell", &box, {}, {7, 7}));
        ui.start();
        ui.backend->step_frame();
        for (size_t i = 0; i < cells.size(); ++i) {
            const UiRect r = rect_of(*cells[i]).canvas_rect();
            EXPECT_EQ(r, (UiRect{305 + c.top_lefts[i].x, 1160 - c.top_lefts[i].y - 100, 100, 100})) << c.what << " cell " << i;
        }
    }
}

TEST(ScrollLayout, NestedMasksClipToTheirOverlap) {
    UiFixture ui;
    SceneObject& outer = ui.element("outer", nullptr, {540, 960}, {400, 400});  // x 340..740
    outer.add_component<RectMask>();
    SceneObject& inner = ui.element("inner", &outer, {410, 200}, {300, 400});  // x 600..900 on the canvas
    inner.add_component<RectMask>();
    auto& picture = ui.element("picture", &inner, {150, 200}, {2000, 2000}).add_component<Image>();
    ui.start();
    struct Case {
        Vector2 point;
        bool hit;
    };
    const Case cases[] = {{{650, 960}, true}, {{800, 960}, false}, {{500, 960}, false}, {{650, 1200}, false}};
    for (const Case& c : cases) EXPECT_EQ(picture.hit(c.point), c.hit) << c.point.x << "," << c.point.y;
}

TEST(ScrollLayout, WheelStepsEaseAndAFlickGlidesUntilATouchStopsIt) {
    ScrollFixture ui(5000);  // 4400 hidden
    ui.view.wheel_smooth_time = 0.05f;
    ui.view.inertia = true;
    auto& cell = ui.row("cell", {800, 5000});  // a button over the whole content
    rect_of(cell).set_anchored_position({400, -2500});
    auto& button = cell.add_component<Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    ui.start();
    ui.backend->step_frame();
    const Vector2 centre{540, 960};
    auto scrolled = [&] { return ui.content.canvas_rect().y_max() - 1260; };

    // Two wheel steps down ease there over a few frames; a step while easing adds to the way.
    ui.backend->scroll(centre, -2);
    ui.backend->step_frame();
    EXPECT_GT(scrolled(), 0);
    EXPECT_LT(scrolled(), 120);
    ui.backend->scroll(centre, -1);
    ui.backend->step_frames(60);
    EXPECT_FLOAT_EQ(scrolled(), 180);
    EXPECT_FALSE(ui.view.is_moving());
    EXPECT_EQ(clicks, 0);
    // A press during a wheel step finishes the step and goes on to the button.
    ui.backend->scroll(centre, 1);
    ui.backend->step_frame();
    ASSERT_TRUE(ui.view.is_moving());
    ui.click(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scrolled(), 120);
    ui.backend->scroll(centre, -1);
    ui.backend->step_frames(60);
    clicks = 0;

    // A flick: the content follows the finger, then glides on, slower and slower.
    ui.backend->press(centre);
    ui.backend->step_frame();
    for (int i = 1; i <= 4; ++i) {
        ui.backend->move(centre + Vector2{0, 40.0f * i});
        if (i == 4) ui.backend->release(centre + Vector2{0, 160});
        ui.backend->step_frame();
    }
    EXPECT_EQ(clicks, 0);
    const float let_go = scrolled();
    EXPECT_GE(let_go, 180 + 160);
    ui.backend->step_frames(6);
    const float gliding = scrolled();
    EXPECT_GT(gliding, let_go + 60);
    EXPECT_TRUE(ui.view.is_moving());

    // A touch on the gliding list stops it and is no click; the next touch, at rest, is one.
    ui.backend->press(centre);
    ui.backend->release(centre);
    ui.backend->step_frame();
    EXPECT_FALSE(ui.view.is_moving());
    const float stopped = scrolled();
    ui.backend->step_frames(30);
    EXPECT_EQ(scrolled(), stopped);
    EXPECT_EQ(clicks, 0);
    ui.click(centre);
    EXPECT_EQ(clicks, 1);

    // Let go without a flick (the finger rested first): no glide.
    ui.backend->press(centre);
    ui.backend->step_frame();
    ui.backend->move(centre + Vector2{0, 50});
    ui.backend->step_frames(10);
    ui.backend->release(centre + Vector2{0, 50});
    ui.backend->step_frame();
    EXPECT_FALSE(ui.view.is_moving());
    EXPECT_EQ(scrolled(), stopped + 50);

    // A glide ends at the edge.
    ui.view.set_vertical_normalized_position(0.02f);
    ui.backend->press(centre);
    ui.backend->step_frame();
    for (int i = 1; i <= 3; ++i) {
        ui.backend->move(centre + Vector2{0, 60.0f * i});
        ui.backend->step_frame();
    }
    ui.backend->release(centre + Vector2{0, 180});
    ui.backend->step_frames(120);
    EXPECT_FALSE(ui.view.is_moving());
    EXPECT_FLOAT_EQ(scrolled(), 4400);
}
