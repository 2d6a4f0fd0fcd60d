// The level each request of the windows loads, on the real game scene (headless, test clock,
// temporary data folder).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/play/game_session.hpp"
#include "ui/ui_controller.hpp"

namespace {

using play_test::GameSession;
using play_test::TemporaryFolder;
using Status = AdvertisementsController::ADSLoadingStatus;

// Sends the requests a window makes to the gameplay manager and checks which level is then loaded,
// what is recorded for the level left behind and what the window is answered. Level ids run from 0
// to count() - 1, and count() asks the level manager, so the edge cases follow the real size of
// the pack. Some tests write the mode state directly instead of playing up to it, and the menu
// request or a new level ends the running game.
class LevelRequests : public ::testing::Test {
protected:
    TemporaryFolder folder;
    GameSession game{folder.path(), false};
    const GameMode mode = GameMode::OmbrevaneTwo;
    int count() { return static_cast<int>(game.levels().level_get_amount(mode)); }
};

// The last played level is repeated unless it equals the last won one, in which case the next is
// taken. An id outside the pack, before or after that step, leads to level 0.
TEST_F(LevelRequests, PlayButtonResumesByTheLastPlayedAndLastWonLevels) {
    const int n = count();
    // The cases use fixed ids up to 6, which must lie well inside the pack for their expected
    // values to hold.
    ASSERT_GT(n, 10);
    struct Case {
        int last_played, last_won, expected;
    } cases[] = {
        {4, 4, 5},          // the last played level was won: the next one
        {n - 1, n - 1, 0},  // ... and after the pack's last level, the first
        {6, 5, 6},          // an unfinished level is played again
        {-1, -1, 0},        // nothing played yet
        {n, 3, 0},          // beyond the pack
    };
    for (const Case& c : cases) {
        // Set anew for each case, because the game started by the previous case changes the mode
        // state as well.
        game.mode_state(mode)._last_played_level_id = c.last_played;
        game.mode_state(mode)._last_won_level_id = c.last_won;
        std::optional<Status> answered;
        // Starts as true, so the check for false below passes only if the callback ran and found
        // no level loaded.
        bool level_loaded_when_answered = true;
        game.gameplay().from_ui_callback_start_playing(
            [&](Status status) {
                answered = status;
                level_loaded_when_answered = game.levels().is_there_level_loaded();
            },
            game_mode_index(mode), 17);
        SCOPED_TRACE(testing::Message() << "last played " << c.last_played << ", last won " << c.last_won);
        // No frame is stepped before this: the level is already loaded when the request returns.
        EXPECT_EQ(game.gameplay().level_get_current(), c.expected);
        EXPECT_EQ(game.levels().level_get_current(), c.expected);
        EXPECT_EQ(game.levels().game_mode_get_current(), mode);
        EXPECT_EQ(game.gameplay().from_ui_callback_get_last_game_mode(), mode);
        // The window moves on first, with no commercial break before a level.
        ASSERT_TRUE(answered.has_value());
        EXPECT_EQ(answered->_loading_prospect._loading_necessity, AdvertisementsController::ADSLoadingNecessity::exemption);
        EXPECT_EQ(answered->_loading_prospect._loading_ability, AdvertisementsController::ADSLoadingAbility::able);
        EXPECT_EQ(answered->_playing_status, AdvertisementsController::ADSPlayingStatus::before);
        EXPECT_FALSE(level_loaded_when_answered);
        // Ends the level, so that the next case's answer again comes while none is loaded.
        game.gameplay().from_ui_callback_from_game_to_menu();
    }
}

TEST_F(LevelRequests, NextAfterThePacksLastLevelLoadsNothingAndOpensTheMainWindow) {
    const int n = count();
    UIController& ui = *game.components()._ui_controller;
    // The answer is passed on to the UI controller as the window would do, which opens the game
    // window that must later close.
    game.gameplay().from_ui_callback_level_choose(
        [&ui](Status status) { ui.callback_from_main_game_mode_button(status); }, mode, static_cast<uint32_t>(n - 1));
    ASSERT_EQ(game.levels().level_get_current(), n - 1);
    ASSERT_TRUE(ui._window_game->active_self());
    game.gameplay().callback_level_end_start_next();
    EXPECT_FALSE(game.levels().is_there_level_loaded());
    EXPECT_TRUE(ui._window_main->active_self());
    EXPECT_FALSE(ui._window_game->active_self());
    // The gameplay manager's level still moves on to n, one past the last id, although nothing is
    // loaded for it.
    EXPECT_EQ(game.gameplay().level_get_current(), n);
    EXPECT_EQ(game.score(mode, n - 1)._play_victories, 0u);
    EXPECT_NE(game.score(mode, n - 1)._last_game->_date_start, engine::DateTime{});  // recorded, not won
}

TEST_F(LevelRequests, NextOnAnUnfinishedLevelRecordsItNotWonAndStartsTheNext) {
    game.gameplay().from_ui_callback_level_choose(nullptr, mode, 2);
    // Sixty frames are about one second of play; the recorded time is checked against 990 ms to
    // leave room for rounding.
    game.frames(60);
    game.gameplay().callback_level_end_start_next();
    game.settle();
    EXPECT_EQ(game.levels().level_get_current(), 3);
    EXPECT_EQ(game.score(mode, 2)._play_victories, 0u);
    // The mode still has no won level: skipping ahead must not count as a win.
    EXPECT_EQ(game.mode_state(mode)._last_won_level_id, -1);
    EXPECT_GE(game.score(mode, 2)._last_game->_play_time_in_milliseconds, 990u);
    EXPECT_EQ(game.score(mode, 3)._play_attempts, 1u);
}

TEST_F(LevelRequests, RestartEndsTheGameThenStartsTheSameLevelAnew) {
    game.gameplay().from_ui_callback_level_choose(nullptr, mode, 7);
    game.frames(30);
    // A copy taken before the restart, so it keeps the play time of the first game for the
    // comparison below.
    const auto first_start = game.levels().get_current_level_data();
    game.gameplay().from_ui_callback_restart_level(nullptr);
    game.settle();
    EXPECT_EQ(game.levels().level_get_current(), 7);
    EXPECT_EQ(game.levels().game_mode_get_current(), mode);
    // One attempt for each start of the level; the restart adds to the same score and does not
    // reset it.
    EXPECT_EQ(game.score(mode, 7)._play_attempts, 2u);
    EXPECT_EQ(game.score(mode, 7)._play_victories, 0u);
    EXPECT_GE(game.score(mode, 7)._last_game->_play_time_in_milliseconds, first_start._play_time_in_milliseconds);
    EXPECT_EQ(game.levels().level_touches_counter(), 0u);
}

TEST_F(LevelRequests, DifficultyIsRecordedWithoutWritingAndTakenByTheNextBoard) {
    game.gameplay().from_ui_callback_level_choose(nullptr, mode, 1);
    game.settle();
    // Kept as text to show that a new difficulty leaves the running board as it is.
    const std::string board_before = game.board()._board_data._board_logical_state.ToString();
    game.gameplay().from_ui_callback_difficulty_change(0.5f);
    EXPECT_EQ(game.saved().get_difficulty(), 0.5f);
    EXPECT_TRUE(game.saved()._persistent_data->_is_dirty);
    EXPECT_FALSE(game.saved()._is_saving);  // recorded, no write started
    EXPECT_EQ(game.board().difficulty_get(), 0.5f);
    EXPECT_EQ(game.board()._board_data._board_logical_state.ToString(), board_before);
    // Cleared after the first start, so only the board made by the restart can supply the shuffle
    // message.
    engine::log::clear_capture();
    game.gameplay().from_ui_callback_restart_level(nullptr);
    EXPECT_TRUE(engine::log::captured_contains("difficulty_normalized 0.5, shuffle_steps 135."));
}

}  // namespace
