// The pooled scroll list on its own: a grid and a line of level cells over a scroll view whose
// cells are 90 × 90 with a 10 gap (a pitch of 100), checked by where each element lies and which
// record it shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "tests/engine_ui/ui_fixture.hpp"
#include "ui/item_element_in_pool.hpp"
#include "ui/pooled_layout_controller.hpp"
#include "ui/ui_pooled_grid_controller.hpp"

using engine::SceneObject;
using engine::UiRect;
using engine::Vector2;

namespace {

using LevelLine = PooledLayoutController<LevelDataPooledRef, ItemElementInPool>;

constexpr float pitch = 100, cell = 90, view_width = 300;

enum class ContentLayout { grid, line, none };

template <typename Controller>
struct PooledWorld {
    UiFixture ui;
    engine::ScrollView* view = nullptr;
    engine::RectTransform* content = nullptr;
    Controller* controller = nullptr;
    int per_row = 1;
    bool is_line = false;
    std::vector<int> clicks;  // per record

    // `rows_visible` rows of cells fit the viewport exactly; `per_row` is the grid's cells per row.
    PooledWorld(int records, int per_row_, int rows_visible, int pool_capacity, ContentLayout layout = ContentLayout::grid)
        : per_row(per_row_), is_line(layout == ContentLayout::line) {
        SceneObject& view_object = ui.element("view", nullptr, {540, 960}, {view_width, pitch * static_cast<float>(rows_visible)});
        view_object.add_component<engine::Image>();
        view = &view_object.add_component<engine::ScrollView>();
        view->set_viewport(&engine::rect_of(view_object));
        SceneObject& content_object = ui.scene.create_object("Content", &view_object);
        content = &engine::rect_of(content_object);
        view->set_content(content);
        if (layout == ContentLayout::grid) {
            auto& grid = content_object.add_component<engine::GridLayoutGroup>();
            grid.cell_size = {cell, cell};
            grid.spacing = {pitch - cell, pitch - cell};
            grid.constraint_count = per_row;
        } else if (layout == ContentLayout::line) {
            content_object.add_component<engine::VerticalLayoutGroup>().spacing = pitch - cell;
        }
        controller = &view_object.add_component<Controller>();
        controller->Template = &cell_template();
        controller->ElementsPoolCapacity = pool_capacity;
        if constexpr (requires { controller->SpaceElementsPoolCapacity; }) controller->SpaceElementsPoolCapacity = 8;
        controller->Data = make_records(records);
        ui.start();
        ui.backend->step_frame();
    }

    ItemElementInPool& cell_template() {
        SceneObject& t = ui.scene.create_template("Cell");
        engine::rect_of(t).place({0, 1}, {0, 1}, {}, {cell, cell});
        auto& element = t.add_component<ItemElementInPool>();
        element._button = &t.add_component<engine::Button>();
        t.add_component<engine::Image>();
        element._tmp_level_index = &ui.scene.create_object("LevelNumber", &t).add_component<engine::Text>();
        element._tmp_levels_won = &ui.scene.create_object("SuccessesCounter", &t).add_component<engine::Text>();
        element._tmp_levels_played = &ui.scene.create_object("FailuresCounter", &t).add_component<engine::Text>();
        return element;
    }

    std::vector<LevelDataPooledRef> make_records(int count, uint32_t won = 0) {
        clicks.assign(static_cast<size_t>(count), 0);
        std::vector<LevelDataPooledRef> records;
        for (int i = 0; i < count; ++i) {
            auto r = std::make_shared<LevelDataPooled>();
            r->_level_index = static_cast<uint32_t>(i) + 1;
            r->_levels_won = won;
            r->_levels_played = won + static_cast<uint32_t>(i);
            r->_action_on_click = [this, i] { ++clicks[static_cast<size_t>(i)]; };
            records.push_back(r);
        }
        return records;
    }

    float hidden() const { return std::max(0.0f, content->canvas_rect().height - view->viewport()->canvas_rect().height); }
    // Scrolls to `offset` reference pixels below the top and lets a frame run.
    void scroll_to(float offset) {
        view->set_vertical_normalized_position(hidden() > 0 ? 1 - offset / hidden() : 1);
        ui.backend->step_frame();
    }
    void scroll_to_position(float normalized_from_top) {
        view->set_vertical_normalized_position(1 - normalized_from_top);
        ui.backend->step_frame();
    }

    std::vector<ItemElementInPool*> active() const {
        std::vector<ItemElementInPool*> out;
        for (const auto& e : controller->ActiveElements) out.push_back(e.get());
        return out;
    }
    int spacers_in_content() const {
        int n = 0;
        for (SceneObject* child : content->object().children()) n += child->active_self() && child->name() == "SpaceElement";
        return n;
    }
    size_t cell_objects() const {
        return ui.root.get_components_in_children<ItemElementInPool>(true).size();
    }

    // Every active element shows the record of its place and lies in that record's cell; the
    // spacers come first; every record whose cell meets the viewport has an element.
    void expect_consistent(const std::string& what) const {
        const int culled = controller->LastElementsCulledAbove;
        const auto elements = active();
        const auto& children = content->object().children();
        ASSERT_EQ(spacers_in_content(), is_line ? 1 : culled) << what;
        const UiRect top = content->canvas_rect();
        for (size_t i = 0; i < elements.size(); ++i) {
            const int index = culled + static_cast<int>(i);
            ASSERT_NE(elements[i], nullptr) << what;
            EXPECT_EQ(elements[i]->Data(), controller->Data[static_cast<size_t>(index)]) << what << " element " << i;
            EXPECT_EQ(elements[i]->_tmp_level_index->text(), std::to_string(index + 1)) << what;
            const float col = static_cast<float>(index % per_row), row = static_cast<float>(index / per_row);
            const UiRect expected{top.x + col * pitch, top.y_max() - row * pitch - cell, cell, cell};
            EXPECT_EQ(elements[i]->rect().canvas_rect(), expected) << what << " record " << index;
            EXPECT_EQ(children[static_cast<size_t>(spacers_in_content()) + i], &elements[i]->object()) << what;
        }
        const UiRect viewport = view->viewport()->canvas_rect();
        for (int index = 0; index < controller->TotalElementsCount(); ++index) {
            const float row_top = top.y_max() - static_cast<float>(index / per_row) * pitch;
            const bool in_view = row_top > viewport.y && row_top - cell < viewport.y_max();
            if (in_view) {
                EXPECT_TRUE(index >= culled && index < culled + static_cast<int>(elements.size()))
                    << what << ": record " << index << " is in view without an element";
            }
        }
    }
};

using GridWorld = PooledWorld<UIPooledGridController>;
using LineWorld = PooledWorld<LevelLine>;

}  // namespace

TEST(PooledGrid, CullsWholeRowsAndKeepsTheShortLastRowAtTheEnd) {
    struct Case {
        int records, per_row, rows_visible;
        float position;  // 0 top, 1 bottom
        int culled, active;
    };
    const Case cases[] = {
        {7, 3, 2, 0, 0, 7},      // three rows: nothing culled, every record has an element
        {31, 3, 4, 1, 16, 15},   // the end: 31 - 12 - 3, kept although not whole rows
        {31, 3, 4, 0.5f, 9, 15}, // floor(0.5 × 19), three whole rows
        {31, 3, 4, 0.6f, 12, 15}, // 414 of 690 scrolled: four whole rows
        {31, 3, 4, 0, 0, 15},
        {0, 3, 2, 0, 0, 0},      // an empty list
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.records) + " records at " + std::to_string(c.position);
        GridWorld world(c.records, c.per_row, c.rows_visible, c.per_row * (c.rows_visible + 1));
        world.scroll_to_position(c.position);
        EXPECT_EQ(world.controller->LastElementsCulledAbove, c.culled) << what;
        EXPECT_EQ(world.active().size(), static_cast<size_t>(c.active)) << what;
        world.expect_consistent(what);
        // Elements are made up front, to the pool's capacity, and only those.
        EXPECT_EQ(world.cell_objects(), static_cast<size_t>(c.per_row * (c.rows_visible + 1))) << what;
    }
}

TEST(PooledGrid, ScrollingMovesRowsBetweenTheEndsAndEveryShownRecordIsRight) {
    GridWorld world(100, 3, 4, 15);
    SceneObject* pool_root = world.view->object().find_child("[ItemElementInPool] Pool");
    ASSERT_NE(pool_root, nullptr);
    EXPECT_NE(world.view->object().find_child("[LayoutElement] Pool"), nullptr);
    EXPECT_EQ(world.controller->_elementsPool->Count(), 0u);  // all fifteen in view

    // Each step compares the elements with the last step's: moving on, the first rows go to the
    // end; moving back, the last rows come to the front.
    auto step = [&](float offset, const std::string& what) {
        const auto before = world.active();
        const int culled_before = world.controller->LastElementsCulledAbove;
        world.scroll_to(offset);
        const auto after = world.active();
        const int moved = world.controller->LastElementsCulledAbove - culled_before;
        ASSERT_EQ(after.size(), before.size()) << what;
        const auto n = static_cast<int>(after.size());
        for (int i = 0; i < n; ++i) {
            const int from = ((i + moved) % n + n) % n;
            EXPECT_EQ(after[static_cast<size_t>(i)], before[static_cast<size_t>(from)]) << what << " moved " << moved;
        }
        world.expect_consistent(what);
        EXPECT_EQ(world.cell_objects(), 15u) << what;
    };
    const float end = world.hidden();
    for (float offset = 0; offset <= end; offset += 7) step(offset, "down to " + std::to_string(offset));
    for (float offset = end; offset >= 0; offset -= 13) step(offset, "up to " + std::to_string(offset));

    // Jumps: to the end, back to the top, to the middle.
    for (float offset : {end, 0.0f, end / 2}) {
        world.scroll_to(offset);
        world.expect_consistent("jump to " + std::to_string(offset));
        EXPECT_EQ(world.cell_objects(), 15u);
    }

    // Teardown: every element and spacer back to its pool, and the pools gone.
    world.controller->destroy();
    world.ui.backend->step_frame();
    EXPECT_EQ(world.cell_objects(), 0u);
    EXPECT_EQ(world.spacers_in_content(), 0);
    EXPECT_EQ(world.view->object().find_child("[ItemElementInPool] Pool"), nullptr);
}

TEST(PooledGrid, NewRecordsReachEveryCellAndAReusedCellKeepsOnlyItsOwnAction) {
    GridWorld world(30, 3, 2, 9);
    world.scroll_to(0);
    const auto first = world.active();

    // A refill with new records of the same count: every cell in view takes its new record.
    auto refill = world.make_records(30, 2);
    refill[4]->_is_enabled = false;
    refill[4]->_color_block.normal_color = {0.2f, 0.4f, 0.6f, 1};
    world.controller->Data = refill;
    world.controller->UpdateView();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i]->Data(), refill[i]);
        EXPECT_EQ(first[i]->_tmp_levels_won->text(), "2");
        EXPECT_EQ(first[i]->_tmp_levels_played->text(), std::to_string(2 + i));
    }
    EXPECT_EQ(first[4]->_button->colors().normal_color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(first[4]->_button->interactable());
    EXPECT_TRUE(first[3]->_button->interactable());

    // The cell of record 0, scrolled out and back in as record 9 (three rows on): its button
    // starts record 9 only.
    ItemElementInPool* reused = first[0];
    world.scroll_to(pitch * 3);
    world.expect_consistent("three rows down");
    ASSERT_EQ(reused->Data(), refill[9]);
    reused->_button->press();
    EXPECT_EQ(world.clicks[9], 1);
    EXPECT_EQ(world.clicks[0], 0);
    EXPECT_EQ(reused->_button->on_click.listener_count(), 1u);
}

TEST(PooledGrid, WithoutAUsableCellCountPerRowItWarnsAndShowsNothing) {
    struct Case {
        const char* what;
        ContentLayout layout;
        int per_row;
        const char* warning;
    };
    const Case cases[] = {
        {"no grid layout", ContentLayout::none, 3, "no grid layout is assigned to the scroll view's content"},
        {"no cells per row", ContentLayout::grid, 0, "has 0 cells per row"},
        {"negative cells per row", ContentLayout::grid, -2, "has -2 cells per row"},
    };
    for (const Case& c : cases) {
        engine::log::clear_capture();
        GridWorld world(20, c.per_row, 2, 6, c.layout);
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, c.warning)) << c.what;
        EXPECT_EQ(world.controller->_constraintCount, 0) << c.what;
        world.controller->UpdateView();
        world.controller->Add(std::make_shared<LevelDataPooled>());
        world.scroll_to(50);
        EXPECT_TRUE(world.active().empty()) << c.what;
        EXPECT_EQ(world.spacers_in_content(), 0) << c.what;
    }
}

TEST(PooledLine, JumpsOfSeveralRowsShowTheRightRecords) {
    LineWorld world(40, 1, 5, 6, ContentLayout::line);
    ASSERT_EQ(world.active().size(), 6u);
    world.expect_consistent("top");
    // Slow steps, jumps shorter than the six elements (they move), and jumps past them all (they
    // are shown anew), both ways.
    const float end = world.hidden();
    for (float offset : {30.0f, 110.0f, 400.0f, 950.0f, 2400.0f, end, end - 300, 1200.0f, 150.0f, 0.0f}) {
        world.scroll_to(offset);
        world.expect_consistent("offset " + std::to_string(offset));
        EXPECT_EQ(world.cell_objects(), 6u);
    }

    // Without a line layout it warns and goes on, with no spacing.
    engine::log::clear_capture();
    LineWorld bare(10, 1, 5, 6, ContentLayout::none);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "no line layout is assigned"));
    EXPECT_EQ(bare.active().size(), 7u);  // ceil(500 / 90) in view, and one more
    EXPECT_EQ(bare.controller->ElementSize, cell);
}
