// The level list, played through the screen: the main menu's levels button opens it on the last
// played pack, each tab shows its pack's levels with the saved victories and attempts, a touch on
// a cell plays that level, and the grid scrolls by the wheel and by dragging with a fixed set of
// cells that always show the levels of their places.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "game_session.hpp"
#include "ui/item_element_in_pool.hpp"
#include "ui/ui_control_levels.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"
#include "ui/ui_pooled_grid_controller.hpp"

namespace play_test {
namespace {

using engine::UiRect;
using engine::Vector2;

// The grid as the window lays it out: four cells of 220 × 240 to a row, 24 apart and from the edges.
constexpr int per_row = 4;
constexpr float cell_width = 220, cell_height = 240, gap = 24;
constexpr size_t cells_in_window = 24;  // five rows in view and one more
const char* const tabs[] = {"TabOne", "TabTwo", "TabThree", "TabFour", "TabFive"};

struct Counts {
    uint32_t won = 0, played = 0;
    bool operator==(const Counts&) const = default;
};
using Progress = std::map<std::pair<GameMode, uint32_t>, Counts>;

class LevelListTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameSession>(folder.path(), false); }

    UIController& ui() { return *game->components()._ui_controller; }
    UIControlLevels& levels() { return *game->components()._ui_control_levels; }
    UIPooledGridController& grid() { return *levels()._ui_pooled_grid_controller; }
    engine::ScrollView& view() { return *grid().scroll_view(); }
    bool is_open(engine::SceneObject* window) const { return window->active_self(); }

    Vector2 screen(Vector2 canvas_point) const { return engine::Canvas::canvas_to_screen(canvas_point); }
    void touch_at(Vector2 canvas_point) {
        game->backend().press(screen(canvas_point));
        game->backend().release(screen(canvas_point));
        game->settle();
    }
    void touch(engine::SceneObject* window, const std::string& path) {
        engine::SceneObject* object = window->find_child(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->active_in_hierarchy()) << path;
        touch_at(engine::rect_of(*object).canvas_rect().center());
    }
    void open_level_list() {
        touch(ui()._window_main, "Levels");
        ASSERT_TRUE(is_open(ui()._window_levels));
        ASSERT_FALSE(is_open(ui()._window_main));
    }

    UiRect viewport() { return view().viewport()->canvas_rect(); }
    // The box of the cell of level index `index`, as the grid places it.
    UiRect slot(int index) {
        const UiRect content = view().content()->canvas_rect();
        const auto col = static_cast<float>(index % per_row), row = static_cast<float>(index / per_row);
        return {content.x + gap + col * (cell_width + gap), content.y_max() - gap - row * (cell_height + gap) - cell_height,
                cell_width, cell_height};
    }
    static bool meets(const UiRect& a, const UiRect& b) {
        return a.x < b.x_max() && b.x < a.x_max() && a.y < b.y_max() && b.y < a.y_max();
    }
    size_t cell_objects() {
        return ui()._window_levels->get_components_in_children<ItemElementInPool>(true).size();
    }

    // What the player reads: every cell in view stands in its level's place and shows that
    // level's number and counts; no place in view is empty; the grid has no more cell objects
    // than the rows in view and one more.
    void expect_grid_shows(GameMode mode, const Progress& progress, const std::string& what) {
        const auto amount = static_cast<int>(game->levels().level_get_amount(mode));
        std::map<int, ItemElementInPool*> by_place;
        for (const auto& handle : grid().ActiveElements) {
            ItemElementInPool* cell = handle.get();
            ASSERT_NE(cell, nullptr) << what;
            const UiRect box = cell->rect().canvas_rect();
            const UiRect content = view().content()->canvas_rect();
            const float col = (box.x - content.x - gap) / (cell_width + gap);
            const float row = (content.y_max() - gap - box.y_max()) / (cell_height + gap);
            ASSERT_EQ(col, std::round(col)) << what;
            ASSERT_EQ(row, std::round(row)) << what;
            by_place[static_cast<int>(row) * per_row + static_cast<int>(col)] = cell;
        }
        EXPECT_EQ(cell_objects(), cells_in_window) << what;
        for (int index = 0; index < amount; ++index) {
            if (!meets(slot(index), viewport())) continue;
            const auto found = by_place.find(index);
            ASSERT_NE(found, by_place.end()) << what << ": the place of level " << index + 1 << " is empty";
            const ItemElementInPool& cell = *found->second;
            const auto counts = progress.find({mode, static_cast<uint32_t>(index)});
            const Counts expected = counts == progress.end() ? Counts{} : counts->second;
            EXPECT_EQ(cell._tmp_level_index->text(), std::to_string(index + 1)) << what;
            EXPECT_EQ(cell._tmp_levels_won->text(), std::to_string(expected.won)) << what << " level " << index + 1;
            EXPECT_EQ(cell._tmp_levels_played->text(), std::to_string(expected.played)) << what << " level " << index + 1;
            EXPECT_EQ(cell._button->colors(), levels()._buttons_for_game_modes[static_cast<size_t>(mode)]->colors()) << what;
        }
    }

    TemporaryFolder folder;
    std::unique_ptr<GameSession> game;
};

TEST_F(LevelListTest, EachTabShowsItsPacksLevelsWithTheSavedVictoriesAndAttempts) {
    // A first run records some games, the last of them in pack Four, and quits.
    const Progress progress = {{{GameMode::OmbrevaneOne, 1}, {0, 1}},
                               {{GameMode::OmbrevaneTwo, 0}, {2, 5}},
                               {{GameMode::OmbrevaneTwo, 49}, {1, 3}},
                               {{GameMode::OmbrevaneFour, 3}, {1, 1}}};
    int minute = 0;
    for (const auto& [level, counts] : progress) {
        for (uint32_t game_number = 0; game_number < counts.played; ++game_number) {
            PersistentDataController::LevelMetrics metrics;
            metrics._date_start = engine::DateTime::from_parts(2025, 3, 14, 9, ++minute, 0, 0, engine::DateTimeKind::utc);
            game->saved().record_game_started(level.first, level.second);
            game->saved().record_game_ended(level.first, level.second, game_number < counts.won, metrics);
        }
    }
    game->backend().quit();
    game->settle();
    game.reset();
    game = std::make_unique<GameSession>(folder.path(), false);

    open_level_list();
    EXPECT_EQ(levels().current_game_mode(), GameMode::OmbrevaneFour);
    EXPECT_TRUE(levels()._marks_for_game_modes[3]->active_self());
    expect_grid_shows(GameMode::OmbrevaneFour, progress, "pack Four");

    for (int mode = 0; mode < game_modes_amount; ++mode) {
        const auto m = static_cast<GameMode>(mode);
        const std::string what = tabs[mode];
        touch(ui()._window_levels, tabs[mode]);
        EXPECT_EQ(levels().current_game_mode(), m) << what;
        for (int other = 0; other < game_modes_amount; ++other)
            EXPECT_EQ(levels()._marks_for_game_modes[static_cast<size_t>(other)]->active_self(), other == mode) << what;
        // One record per level, numbered from 1, whatever part of the grid is in view.
        const auto& records = grid().Data;
        ASSERT_EQ(records.size(), game->levels().level_get_amount(m)) << what;
        for (size_t i = 0; i < records.size(); ++i) {
            const auto counts = progress.find({m, static_cast<uint32_t>(i)});
            const Counts expected = counts == progress.end() ? Counts{} : counts->second;
            EXPECT_EQ(records[i]->_level_index, i + 1) << what;
            EXPECT_EQ((Counts{records[i]->_levels_won, records[i]->_levels_played}), expected) << what << " level " << i + 1;
        }
        expect_grid_shows(m, progress, what);
    }
    // Pack Two's last level, at the bottom of its grid.
    touch(ui()._window_levels, "TabTwo");
    view().set_vertical_normalized_position(0);
    game->settle();
    expect_grid_shows(GameMode::OmbrevaneTwo, progress, "pack Two at its end");

    // The tab of the pack in view changes nothing: the same records stay.
    const auto before = grid().Data;
    touch(ui()._window_levels, "TabTwo");
    EXPECT_EQ(grid().Data, before);

    touch(ui()._window_levels, "Back");
    EXPECT_TRUE(is_open(ui()._window_main));
    EXPECT_FALSE(is_open(ui()._window_levels));
}

TEST_F(LevelListTest, ATouchOnACellPlaysThatLevel) {
    open_level_list();
    touch(ui()._window_levels, "TabThree");
    // Wheel turns bring level 23 into view (the sixth row).
    const int index = 22;
    for (int turn = 0; turn < 20 && slot(index).y < viewport().y + 10; ++turn) {
        game->backend().scroll(screen(viewport().center()), -1);
        game->frames(20);
    }
    ASSERT_TRUE(meets(slot(index), viewport()));
    touch_at(slot(index).center());

    EXPECT_TRUE(is_open(ui()._window_game));
    EXPECT_FALSE(is_open(ui()._window_levels));
    EXPECT_EQ(game->gameplay().game_mode_get_current(), GameMode::OmbrevaneThree);
    EXPECT_EQ(game->levels().level_get_current(), index);
    EXPECT_EQ(game->components()._ui_controller_game->_game_label_level_number_text->text(), "23");
    EXPECT_EQ(game->score(GameMode::OmbrevaneThree, index)._play_attempts, 1u);

    // Back on the menu, the list opens on that pack, and the level counts the attempt.
    game->components()._ui_controller_game->button_game_menu();
    game->settle();
    open_level_list();
    EXPECT_EQ(levels().current_game_mode(), GameMode::OmbrevaneThree);
    expect_grid_shows(GameMode::OmbrevaneThree, {{{GameMode::OmbrevaneThree, index}, {0, 1}}}, "after the game");
}

TEST_F(LevelListTest, ScrollingALongPackRecyclesTheSameCells) {
    open_level_list();
    touch(ui()._window_levels, "TabFive");
    const GameMode mode = GameMode::OmbrevaneFive;
    expect_grid_shows(mode, {}, "top");
    const float end = view().content()->canvas_rect().height - viewport().height;
    auto scrolled = [&] { return view().content()->canvas_rect().y_max() - viewport().y_max(); };

    // Slow: one wheel step at a time to the end, checking on the way.
    for (int step = 0; step < 60 && scrolled() < end; ++step) {
        game->backend().scroll(screen(viewport().center()), -1);
        game->frames(4);
        expect_grid_shows(mode, {}, "wheel step " + std::to_string(step));
    }
    EXPECT_FLOAT_EQ(scrolled(), end);

    // Slow drags back up, the finger on the cells: nothing is played.
    const Vector2 finger = viewport().center();
    for (int drag = 0; drag < 20 && scrolled() > 0; ++drag) {
        game->backend().press(screen(finger));
        game->frames(1);
        for (int i = 1; i <= 6; ++i) {
            game->backend().move(screen(finger - Vector2{0, 25.0f * i}));
            game->frames(1);
            expect_grid_shows(mode, {}, "drag " + std::to_string(drag));
        }
        game->frames(10);  // the finger rests: no glide
        game->backend().release(screen(finger - Vector2{0, 150}));
        game->frames(2);
    }
    EXPECT_FLOAT_EQ(scrolled(), 0);
    EXPECT_TRUE(is_open(ui()._window_levels));
    EXPECT_EQ(game->levels().level_get_current(), -1);

    // A jump: one long drag in a single frame to the end, and a flick that glides back to the top.
    game->backend().press(screen(finger));
    game->frames(1);
    game->backend().move(screen(finger + Vector2{0, 5000}));
    game->frames(1);
    expect_grid_shows(mode, {}, "jump to the end");
    EXPECT_FLOAT_EQ(scrolled(), end);
    game->backend().release(screen(finger + Vector2{0, 5000}));
    game->frames(30);
    game->backend().press(screen(finger));
    game->frames(1);
    for (int i = 1; i <= 3; ++i) {
        game->backend().move(screen(finger - Vector2{0, 120.0f * i}));
        game->frames(1);
    }
    game->backend().release(screen(finger - Vector2{0, 360}));
    game->frames(1);
    EXPECT_TRUE(view().is_moving());
    for (int frame = 0; frame < 240 && view().is_moving(); ++frame) {
        game->frames(1);
        expect_grid_shows(mode, {}, "gliding");
    }
    EXPECT_FALSE(view().is_moving());
    EXPECT_FLOAT_EQ(scrolled(), 0);
    EXPECT_EQ(game->levels().level_get_current(), -1);
}

}  // namespace
}  // namespace play_test
