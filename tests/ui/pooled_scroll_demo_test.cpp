// The pooled list's demonstration scene: an input field, a grid of three 90 × 90 items to a row and
// a line of the same items (both with a gap of 10, so a pitch of 100), filled at start-up by
// PooledScrollTest with the records it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui.hpp"
#include "tests/engine_ui/ui_fixture.hpp"
#include "ui/pooled_scroll_demo.hpp"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;

namespace {

// Builds the scene in code, runs its start-up and one frame, then compares what the two lists show
// with cells computed from pitch and cell. DemoScene wires the lists, the optional field and the
// demo component before starting, because the fill happens during start-up. The test builds a
// fresh scene for each field text, checks the count, the warning and the records, then calls
// expect_shows_records_in_view for both lists at the top and again after scroll_to_end.
constexpr float pitch = 100, cell = 90;
constexpr int per_row = 3;
// The number of colours is also the period of the in-turn check in the test below, and every drawn
// colour must be one of these.
const std::vector<Color> colors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};

// The three pointers refer to components owned by ui's scene, so they are valid only as long as
// this object lives.
struct DemoScene {
    UiFixture ui;
    ItemGridController* grid = nullptr;
    ItemLayoutController* line = nullptr;
    PooledScrollTest* demo = nullptr;

    // input: the field's text, or no field at all.
    explicit DemoScene(const std::optional<std::string>& input) {
        // A fixed seed makes each run draw the same colours; without it, the checks that several
        // colours appear and that they do not cycle would depend on luck.
        engine::random::init_state(20240611);
        ItemElement& item = item_template();
        // The viewport is 300 × 200, two rows of three, and the capacity of 9 adds one spare row.
        // The line below shows four cells in 400 and has a fifth to spare.
        grid = &list<ItemGridController>("Grid", {300, 960}, {pitch * per_row, pitch * 2}, item, 9);
        line = &list<ItemLayoutController>("Line", {800, 960}, {cell, pitch * 4}, item, 5);
        engine::InputField* field = nullptr;
        if (input) {
            field = &ui.widget<engine::InputField>("Count", {540, 1700}, {400, 100});
            field->set_text(*input);
        }
        SceneObject& holder = ui.scene.create_object("PooledScrollTest", &ui.root);
        demo = &holder.add_component<PooledScrollTest>();
        demo->LayoutController = line;
        demo->GridController = grid;
        demo->Input = field;
        // The count that must survive when the field is missing or its text is rejected.
        demo->Count = 5;
        demo->Colors = colors;
        // Everything the start-up fill reads must be set by now. The frame after it lets the
        // layout settle before positions are measured.
        ui.start();
        ui.backend->step_frame();
    }

    // Both lists copy this one template. Image and Number are wired by hand because the checks
    // read colour and text through them.
    ItemElement& item_template() {
        SceneObject& t = ui.scene.create_template("Item");
        engine::rect_of(t).place({0, 1}, {0, 1}, {}, {cell, cell});
        Item& shown = t.add_component<Item>();
        shown.Image = &t.add_component<engine::Image>();
        shown.Number = &ui.scene.create_object("Number", &t).add_component<engine::Text>();
        return t.add_component<ItemElement>();
    }

    // The view object is its own viewport, so size is exactly the visible window; the content is a
    // child that scrolls inside it.
    template <typename Controller>
    Controller& list(const std::string& name, engine::Vector2 centre, engine::Vector2 size, ItemElement& item, int capacity) {
        SceneObject& view_object = ui.element(name, nullptr, centre, size);
        view_object.add_component<engine::Image>();
        auto& view = view_object.add_component<engine::ScrollView>();
        view.set_horizontal(false);
        view.set_viewport(&engine::rect_of(view_object));
        SceneObject& content = ui.scene.create_object("Content", &view_object);
        view.set_content(&engine::rect_of(content));
        // The layout sits on the content, not on the view. Both branches leave a gap of 100 - 90 =
        // 10, which the slot computation in the checks relies on.
        if constexpr (std::is_same_v<Controller, ItemGridController>) {
            auto& layout = content.add_component<engine::GridLayoutGroup>();
            layout.cell_size = {cell, cell};
            layout.spacing = {pitch - cell, pitch - cell};
            layout.constraint_count = per_row;
        } else {
            content.add_component<engine::VerticalLayoutGroup>().spacing = pitch - cell;
        }
        auto& controller = view_object.add_component<Controller>();
        controller.Template = &item;
        controller.ElementsPoolCapacity = capacity;
        // The requires test lets one template serve controllers with and without this member; a
        // plain assignment would not compile for the latter.
        if constexpr (requires { controller.SpaceElementsPoolCapacity; }) controller.SpaceElementsPoolCapacity = 12;
        return controller;
    }

    // Position 0 is the bottom. The frame lets the lists react before anything is checked.
    void scroll_to_end() {
        grid->scroll_view()->set_vertical_normalized_position(0);
        line->scroll_view()->set_vertical_normalized_position(0);
        ui.backend->step_frame();
    }
};

// Every active element shows the record of its place, in number and colour, and stands in that
// record's cell; every record whose cell meets the viewport has an element.
template <typename Controller>
void expect_shows_records_in_view(const Controller& list, int columns, const std::string& what) {
    // Active elements are consecutive records starting after the culled ones: with 6 culled,
    // element 2 must show index 8, numbered 9.
    const int culled = list.LastElementsCulledAbove;
    const UiRect top = list.content()->canvas_rect();
    const UiRect viewport = list.scroll_view()->viewport()->canvas_rect();
    // Cells are laid out from the content's top left with y growing upwards. In the grid, index 4
    // is column 1, row 1, so its box starts at x + 100 and at y_max - 100 - 90.
    const auto slot = [&](int index) {
        const auto col = static_cast<float>(index % columns), row = static_cast<float>(index / columns);
        return UiRect{top.x + col * pitch, top.y_max() - row * pitch - cell, cell, cell};
    };
    std::set<int> shown;
    for (size_t i = 0; i < list.ActiveElements.size(); ++i) {
        const ItemElement* element = list.ActiveElements[i].get();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(element, nullptr) << what;
        const int index = culled + static_cast<int>(i);
        ASSERT_LT(index, list.TotalElementsCount()) << what;
        const ItemDataRef& record = list.Data[static_cast<size_t>(index)];
        const Item& item = *element->Item();
        EXPECT_EQ(element->Data(), record) << what << " element " << i;
        EXPECT_EQ(item.Number->text(), std::to_string(index + 1)) << what << " element " << i;
        EXPECT_EQ(item.Image->color(), record->Color) << what << " element " << i;
        EXPECT_EQ(element->rect().canvas_rect(), slot(index)) << what << " record " << index + 1;
        shown.insert(index);
    }
    for (int index = 0; index < list.TotalElementsCount(); ++index) {
        const UiRect box = slot(index);
        // Both comparisons are strict, so a cell that merely touches the viewport's edge needs no
        // element.
        if (box.y < viewport.y_max() && box.y_max() > viewport.y) {
            EXPECT_TRUE(shown.contains(index)) << what << ": record " << index + 1 << " is in view without an element";
        }
    }
}

}  // namespace

TEST(PooledScrollDemo, BothListsHoldRecordsOneToCountAndShowTheOnesInView) {
    // count is what the component's Count must end as, records what the lists must hold; they
    // differ only where the input is refused as too many.
    struct Case {
        std::optional<std::string> input;
        int count;
        int records = -1;  // -1: Count of them
    };
    // The refused numbers are one above the limit, one far above it that still fits 32 bits, and
    // one that does not fit.
    const Case cases[] = {
        {"23", 23},          // from the field
        {"0", 0},            // a number, even none
        {"12ab", 5},         // not a whole number: the scene's count stays
        {"", 5},
        {std::nullopt, 5},   // no field
        // Too many: the count and the lists (empty before the first fill) stay as they are.
        {"100001", 5, 0},
        {"2000000000", 5, 0},
        {"99999999999", 5, 0},
    };
    for (const Case& c : cases) {
        const std::string what = c.input ? "input \"" + *c.input + "\"" : "no input";
        // Cleared before the scene is built, as the fill warns inside the constructor; a warning
        // left by one refused case would let the next pass without its own.
        engine::log::clear_capture();
        DemoScene scene(c.input);
        const int records = c.records < 0 ? c.count : c.records;
        EXPECT_EQ(scene.demo->Count, c.count) << what;
        // Compares c.records, not the resolved records: input "0" also ends with no records but
        // must not warn.
        EXPECT_EQ(engine::log::captured_contains(engine::log::Level::warning, "records are more than the 100000 allowed"),
                  c.records == 0)
            << what;
        ASSERT_EQ(scene.grid->TotalElementsCount(), records) << what;
        // One list for both: the same records, numbered from 1, each in one of the given colours.
        EXPECT_EQ(scene.line->Data, scene.grid->Data) << what;
        // Each colour is stored as its three channels, since a set needs ordered values and
        // vectors of floats have an order.
        std::set<std::vector<float>> used;
        for (int k = 1; k <= records; ++k) {
            const ItemData& record = *scene.grid->Data[static_cast<size_t>(k - 1)];
            EXPECT_EQ(record.Number, k) << what;
            EXPECT_NE(std::find(colors.begin(), colors.end(), record.Color), colors.end()) << what << " record " << k;
            used.insert({record.Color.r, record.Color.g, record.Color.b});
        }
        // Drawn, not all the same nor taken in turn.
        if (records >= 20) {
            EXPECT_GT(used.size(), 1u) << what;
            bool in_turn = true;
            // For 23 records this compares 19 pairs four apart. Colours taken in turn would match
            // in every pair, so a single mismatch is enough.
            for (size_t k = 0; k + colors.size() < static_cast<size_t>(records); ++k)
                in_turn = in_turn && scene.grid->Data[k]->Color == scene.grid->Data[k + colors.size()]->Color;
            EXPECT_FALSE(in_turn) << what;
        }

        // With few records each has an element; with many, the number stops at the two visible
        // rows plus one, and at four plus one for the line.
        EXPECT_EQ(scene.grid->ActiveElements.size(), static_cast<size_t>(std::min(records, 9))) << what;
        EXPECT_EQ(scene.line->ActiveElements.size(), static_cast<size_t>(std::min(records, 5))) << what;
        expect_shows_records_in_view(*scene.grid, per_row, what + ", grid at the top");
        expect_shows_records_in_view(*scene.line, 1, what + ", line at the top");
        scene.scroll_to_end();
        // Five records fill only 190 of the grid's 200, so nothing can be culled there; 23 are
        // enough to scroll both lists.
        if (records > 9) {
            EXPECT_GT(scene.grid->LastElementsCulledAbove, 0) << what;
            EXPECT_GT(scene.line->LastElementsCulledAbove, 0) << what;
        }
        expect_shows_records_in_view(*scene.grid, per_row, what + ", grid at the end");
        expect_shows_records_in_view(*scene.line, 1, what + ", line at the end");
    }
}
