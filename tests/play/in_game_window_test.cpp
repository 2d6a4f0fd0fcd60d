// A won level on the whole game: the in-game window, the celebration and the next level, and the
// ways out of a level while it is being celebrated.
#include <gtest/gtest.h>

#include "board_solver.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "presentation/animation_hub.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"

namespace play_test {
namespace {

class InGameWindowTest : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameSession>(folder.path()); }
    void TearDown() override { game.reset(); }

    UIController& ui() { return *game->components()._ui_controller; }
    UIControllerGame& window() { return *game->components()._ui_controller_game; }
    AnimationHub& hub() { return *game->components()._animation_hub; }
    bool message_shown() { return hub()._big_message->active_self(); }

    // Presses the solving cells of the running level until it is won.
    void win_running_level() {
        const int level = game->levels().level_get_current();
        const auto presses = find_solving_presses(game->board()._board_data._board_logical_state,
                                                  game->levels()._levels_01[static_cast<size_t>(level)].board_data);
        ASSERT_TRUE(presses.has_value());
        for (const model::Position cell : *presses) {
            game->press(cell);
            if (game->levels().is_level_completed()) break;
        }
        ASSERT_TRUE(game->levels().is_level_completed());
    }

    TemporaryFolder folder;
    std::unique_ptr<GameSession> game;
};

TEST_F(InGameWindowTest, WindowShowsLevelMovesAndTime) {
    EXPECT_TRUE(ui()._window_game->active_self());
    EXPECT_FALSE(ui()._window_main->active_self());
    EXPECT_EQ(window()._game_label_level_number_text->text(), "1");
    EXPECT_EQ(window()._game_label_level_touches_text->text(), "0");
    game->backend().step_seconds(2.5);
    EXPECT_EQ(window()._game_label_level_time_text->text(), "2");
    EXPECT_TRUE(window()._game_next_button->interactable());
}

// The board sits in front while the in-game window is open and steps back behind another window.
TEST_F(InGameWindowTest, BoardFollowsTheInGameWindow) {
    const engine::Transform& board = *game->board()._board_transform;
    EXPECT_EQ(board.local_position().z, 0.0f);
    ui().windows_transition(UIWindowName::game, UIWindowName::configurations);
    EXPECT_EQ(board.local_position().z, -20.0f);
    ui().windows_transition(UIWindowName::configurations, UIWindowName::game);
    EXPECT_EQ(board.local_position().z, 0.0f);
}

TEST_F(InGameWindowTest, WonLevelIsCelebratedThenTheNextStarts) {
    win_running_level();
    EXPECT_EQ(window()._game_label_level_touches_text->text(), std::to_string(game->levels().level_touches_counter()));
    EXPECT_TRUE(message_shown());
    EXPECT_FALSE(window()._game_next_button->interactable());
    const std::string& praise = hub()._big_message_text->text();
    EXPECT_GE(praise.size(), 4u);
    EXPECT_EQ(praise.back(), '!');

    game->backend().step_seconds(4.5);
    EXPECT_EQ(game->levels().level_get_current(), 0);
    EXPECT_TRUE(message_shown());

    game->backend().step_seconds(1.0);
    EXPECT_FALSE(message_shown());
    EXPECT_EQ(game->levels().level_get_current(), 1);
    EXPECT_FALSE(game->levels().is_level_completed());
    EXPECT_EQ(window()._game_label_level_number_text->text(), "2");
    EXPECT_TRUE(window()._game_next_button->interactable());
    EXPECT_TRUE(ui()._window_game->active_self());
}

// A hint during the celebration, and a next-level request that got through anyway, make one advance.
TEST_F(InGameWindowTest, HintDuringTheCelebrationAdvancesOnce) {
    win_running_level();
    window()._game_hint_button->press();
    EXPECT_FALSE(ui()._is_in_hint_now);

    // A hint already under way ends during the celebration: the controls stay locked.
    game->levels().before_hint(true);
    game->levels().hint(true);
    game->frames(2);
    EXPECT_TRUE(ui()._is_lock_user_control);
    EXPECT_FALSE(window()._game_next_button->interactable());

    // Had the next level been asked for anyway, the celebration's own end must not advance again.
    window().button_game_next();
    EXPECT_EQ(game->levels().level_get_current(), 1);
    EXPECT_FALSE(message_shown());
    game->backend().step_seconds(6.0);
    EXPECT_EQ(game->levels().level_get_current(), 1);
    EXPECT_FALSE(game->levels().is_level_completed());
    EXPECT_EQ(game->score(GameMode::OmbrevaneOne, 1)._play_attempts, 1u);
}

TEST_F(InGameWindowTest, MenuDuringTheCelebrationLeavesNoLevelBehind) {
    win_running_level();
    window().button_game_menu();
    EXPECT_FALSE(message_shown());
    game->backend().step_seconds(6.0);
    EXPECT_FALSE(game->levels().is_there_level_loaded());
    EXPECT_TRUE(ui()._window_main->active_self());
    EXPECT_FALSE(ui()._window_game->active_self());
}

}  // namespace
}  // namespace play_test
