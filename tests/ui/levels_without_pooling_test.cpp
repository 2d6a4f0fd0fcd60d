// The level list without pooling, in the game's own level window: one cell per level copied from
// the won or the open template by the saved progress, showing the level's number and counts, each
// starting its own level; then every cell removed at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui_graphic.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"
#include "tests/ui/windows_fixture.hpp"
#include "ui/ui_control_levels.hpp"

namespace {

struct SixLevels : LevelAmountSource {
    uint32_t level_get_amount(GameMode) const override { return 6; }
};

std::string text_of(const engine::SceneObject& cell, const char* child) {
    const engine::SceneObject* part = cell.find_child(child);
    const engine::Text* text = part ? part->get_component<engine::Text>() : nullptr;
    return text ? text->text() : "(no " + std::string(child) + ")";
}

class LevelsWithoutPoolingTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        saved = &world->scene.create_object("Saved").add_component<PersistentDataController>();
        saved->_levels_manager = &amounts;
        saved->blank_initialization();
        c->_persistent_data_controller = saved;
        levels = c->_ui_control_levels;
    }
    PersistentDataController::GameStateByGameModeSave& pack(GameMode mode) {
        return *(*saved->get_game_state_save()->_save)[static_cast<size_t>(game_mode_index(mode))];
    }

    SixLevels amounts;
    PersistentDataController* saved = nullptr;
    UIControlLevels* levels = nullptr;
};

TEST_F(LevelsWithoutPoolingTest, TheFirstLevelNotWonTakesTheOpenCellTheOthersTheWonCellThenAllAreDeleted) {
    ASSERT_NE(levels->_levels_content, nullptr);
    ASSERT_NE(levels->_level_won_template, nullptr);
    ASSERT_NE(levels->_level_open_template, nullptr);
    ASSERT_NE(levels->_level_not_open_template, nullptr);
    engine::SceneObject& content = *levels->_levels_content;

    // Pack Three: levels 1 and 2 won, level 3 the first not won; level 4 played and lost, level 5
    // won later, level 6 never played.
    struct Level {
        uint32_t won, played;
        const char* cell;
    };
    const std::vector<Level> expected = {{1, 1, "LevelCellWon"}, {2, 5, "LevelCellWon"},  {0, 0, "LevelCellOpen"},
                                         {0, 3, "LevelCellWon"}, {1, 4, "LevelCellWon"}, {0, 0, "LevelCellWon"}};
    auto& three = pack(GameMode::OmbrevaneThree);
    three._minimum_not_won_level_id = 2;
    for (size_t i = 0; i < expected.size(); ++i) {
        (*three._level_scores)[i]->_play_victories = expected[i].won;
        (*three._level_scores)[i]->_play_attempts = expected[i].played;
    }
    // Another pack's progress must not leak in.
    pack(GameMode::OmbrevaneOne)._minimum_not_won_level_id = 4;
    (*pack(GameMode::OmbrevaneOne)._level_scores)[0]->_play_attempts = 9;

    std::vector<AdvertisementsController::ADSLoadingNecessity> reported;
    const UIControlLevels::StatusCallback callback = [&](AdvertisementsController::ADSLoadingStatus status) {
        reported.push_back(status._loading_prospect._loading_necessity);
    };
    levels->levels_content_populate(callback, GameMode::OmbrevaneThree, 0);
    EXPECT_EQ(content.child_count(), 0u) << "no levels, no cells";

    levels->levels_content_populate(callback, GameMode::OmbrevaneThree, 6);
    ASSERT_EQ(content.child_count(), expected.size());
    const engine::Button* tab = levels->_buttons_for_game_modes[2];
    std::vector<engine::Handle<engine::SceneObject>> cells;
    for (size_t i = 0; i < expected.size(); ++i) {
        engine::SceneObject& cell = *content.child(i);
        const std::string what = "level " + std::to_string(i + 1);
        cells.emplace_back(&cell);
        EXPECT_EQ(cell.name(), expected[i].cell) << what;
        EXPECT_EQ(text_of(cell, "LevelNumber"), std::to_string(i + 1)) << what;
        EXPECT_EQ(text_of(cell, "SuccessesCounter"), std::to_string(expected[i].won)) << what;
        EXPECT_EQ(text_of(cell, "FailuresCounter"), std::to_string(expected[i].played)) << what;
        const auto* button = cell.get_component<engine::Button>();
        ASSERT_NE(button, nullptr) << what;
        EXPECT_EQ(button->colors(), tab->colors()) << what;
        EXPECT_EQ(button->on_click.listener_count(), 1u) << what;
    }
    // The templates stay as they were: the copies were filled, not the originals.
    EXPECT_EQ(text_of(*levels->_level_won_template, "LevelNumber"), "0");
    EXPECT_EQ(text_of(*levels->_level_open_template, "FailuresCounter"), "0");

    // The window shows the pooled grid; shown, a cell plays its own level of its pack.
    EXPECT_FALSE(content.active_self());
    ui->_window_levels->set_active(true);
    content.set_active(true);
    content.child(4)->get_component<engine::Button>()->press();
    EXPECT_EQ(world->gameplay.game_mode_get_current(), GameMode::OmbrevaneThree);
    EXPECT_EQ(world->gameplay.level_get_current(), 4);
    EXPECT_EQ(reported, std::vector{AdvertisementsController::ADSLoadingNecessity::exemption});

    // Deleted at once: no cell is left within the frame, and none of them lives on.
    levels->levels_content_delete_all();
    EXPECT_EQ(content.child_count(), 0u);
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_FALSE(cells[i]) << "level " << i + 1;
    world->backend->step_frame();
    EXPECT_EQ(content.child_count(), 0u);
}

}  // namespace
