/*
 * Checks the layout arithmetic and the change notifications of the interface on plain values, with
 * no scene or window. The layout functions take settings, a box size and the items, and return
 * boxes measured from the top left corner with y growing downwards. The expected numbers are
 * exact.
 */
#include <gtest/gtest.h>

#include "engine/ui_event.hpp"
#include "engine/ui_layout_math.hpp"

using namespace engine;

// Padding is left, right, top, bottom. Column 2 starts at 5 + 2 × (200 + 10) = 425 and row 2 at 30
// + 2 × (100 + 20) = 270. With fixed rows the cells run down a column first, so cell 1 lies below
// cell 0.
TEST(LayoutMath, GridFillsRowsWithPaddingAndSpacing) {
    GridSettings g;
    g.cell_size = {200, 100};
    g.spacing = {10, 20};
    g.padding = {5, 5, 30, 0};
    g.constraint_count = 3;
    const auto cells = layout_grid(g, {700, 1000}, 7);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0], (UiRect{5, 30, 200, 100}));
    EXPECT_EQ(cells[2], (UiRect{425, 30, 200, 100}));
    EXPECT_EQ(cells[3], (UiRect{5, 150, 200, 100}));
    EXPECT_EQ(cells[6], (UiRect{5, 270, 200, 100}));
    g.fixed_rows = true;
    g.constraint_count = 2;
    const auto by_columns = layout_grid(g, {700, 1000}, 3);
    EXPECT_EQ(by_columns[1], (UiRect{5, 150, 200, 100}));
    EXPECT_EQ(by_columns[2], (UiRect{215, 30, 200, 100}));
    g.constraint_count = 0;  // taken as one
    EXPECT_EQ(layout_grid(g, {700, 1000}, 2).size(), 2u);
}

TEST(LayoutMath, GridCentredBlock) {
    GridSettings g;
    g.cell_size = {100, 100};
    g.constraint_count = 2;
    g.child_alignment = TextAnchor::upper_center;
    // Two cells take 200 of the 400, and half of the rest is 100.
    EXPECT_EQ(layout_grid(g, {400, 400}, 2)[0].x, 100);
}

TEST(LayoutMath, LineStacksAlongTheAxis) {
    LineSettings l;
    l.spacing = 10;
    l.padding = {4, 6, 8, 0};
    l.control_cross_size = true;
    // The second item has no height but still gets its spacing: 8 + 40 + 10 = 58, then 58 + 0 + 10
    // = 68.
    const auto rows = layout_line(l, {300, 500}, {{50, 40}, {80, 0}, {10, 60}});
    EXPECT_EQ(rows[0], (UiRect{4, 8, 290, 40}));
    EXPECT_EQ(rows[1], (UiRect{4, 58, 290, 0}));
    EXPECT_EQ(rows[2], (UiRect{4, 68, 290, 60}));
    l.axis = LayoutAxis::horizontal;
    l.control_cross_size = false;
    l.child_alignment = TextAnchor::middle_left;
    const auto cols = layout_line(l, {300, 500}, {{50, 40}, {80, 100}});
    EXPECT_EQ(cols[1], (UiRect{64, 8 + (492 - 100) / 2.0f, 80, 100}));
}

TEST(NotifyingValue, NotifiesOnlyOnChangeAndNotSilently) {
    NotifyingValue<int> v(2);
    std::vector<int> heard;
    v.changed.add_listener([&](int x) { heard.push_back(x); });
    v.set(2);
    v.set(3);
    v.set_without_notify(5);
    // The silent call already stored 5, so this is no change and nobody hears it.
    v.set(5);
    v.set(1);
    EXPECT_EQ(heard, (std::vector<int>{3, 1}));
}

TEST(UiEvent, RebindingInsideAListenerTakesEffectNextTime) {
    UiEvent<> click;
    int first = 0, second = 0;
    click.add_listener([&] {
        ++first;
        // The listener removes itself while running and goes on using its captures, so invoke()
        // must keep it alive until it returns.
        click.remove_all_listeners();
        click.add_listener_bound(7, [&](int bound) { second += bound; });
    });
    click.invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    click.invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 7);
}
