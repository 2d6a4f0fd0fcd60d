/*
 * Checks the game window's time format, label colours, button lock, hint button and pop-ups. The
 * first test calls the label function directly; the others act on the window through the shared
 * fixture and then read the state of its widgets. The hint test also goes through the window
 * controller and the level hold, because the button's effect depends on them.
 */
#include <gtest/gtest.h>

#include "windows_fixture.hpp"

namespace {

// Below one minute the seconds stand alone without padding, so 7 gives "7". From one minute on
// they take two digits, so 1 and 5 give "1:05".
TEST(GameTimeLabel, MinutesOnlyFromTheFirstMinute) {
    struct Case {
        int minutes, seconds;
        const char* text;
    };
    const Case cases[] = {{0, 0, "0"}, {0, 7, "7"}, {0, 42, "42"}, {1, 0, "1:00"}, {1, 5, "1:05"}, {12, 0, "12:00"},
                          {59, 59, "59:59"}};
    for (const Case& k : cases) EXPECT_EQ(game_time_label_text(k.minutes, k.seconds), k.text) << k.minutes << ":" << k.seconds;
}

class UIControllerGameTest : public WindowsFixture {};

TEST_F(UIControllerGameTest, LabelsShowLevelMovesAndTime) {
    game->set_game_label_level_number_text(4);
    game->set_game_label_level_touches_text(17);
    game->set_game_label_level_time_text(2, 9);
    EXPECT_EQ(game->_game_label_level_number_text->text(), "4");
    EXPECT_EQ(game->_game_label_level_touches_text->text(), "17");
    EXPECT_EQ(game->_game_label_level_time_text->text(), "2:09");
}

// Colours are applied when the panel is shown, from the mode at that moment: OmbrevaneThree reads
// index 2, OmbrevaneOne index 0.
TEST_F(UIControllerGameTest, MetricsPanelTakesThePackColourAndKeepsIconAlpha) {
    world->gameplay._game_mode = GameMode::OmbrevaneThree;
    game->_default_color_for_game_mode[2] = engine::Color{0.1f, 0.2f, 0.3f, 1.0f};
    ASSERT_FALSE(game->_game_metrics_icons.empty());
    // An alpha unlike the pack colour's 1.0 shows that only red, green and blue are copied to an
    // icon.
    game->_game_metrics_icons[0]->set_color({1, 1, 1, 0.25f});

    game->game_panel_metrics_show(true);
    EXPECT_TRUE(game->_game_panel_metrics->active_self());
    EXPECT_EQ(game->_game_label_level_time_text->color(), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(game->_game_metrics_icons[0]->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));

    // Hiding leaves the colours; showing again repaints with the pack now played.
    game->game_panel_metrics_show(false);
    EXPECT_FALSE(game->_game_panel_metrics->active_self());
    world->gameplay._game_mode = GameMode::OmbrevaneOne;
    game->game_panel_metrics_show(true);
    EXPECT_EQ(game->_game_label_level_number_text->color(), game->_default_color_for_game_mode[0]);
}

// Passing true locks. The hint button is left out of the lock, so its own handler has to refuse a
// press at the wrong time.
TEST_F(UIControllerGameTest, LockLeavesOnlyTheHintUsable) {
    game->game_user_control_change(true);
    for (engine::Button* b : {game->_game_menu_button, game->_game_restart_button, game->_game_configurations_button,
                              game->_game_next_button, game->_game_drawer_add, game->_game_drawer_remove, game->_game_help})
        EXPECT_FALSE(b->interactable()) << b->object().name();
    EXPECT_TRUE(game->_game_hint_button->interactable());
    game->game_user_control_change(false);
    EXPECT_TRUE(game->_game_next_button->interactable());
}

TEST_F(UIControllerGameTest, HintButtonDoesNothingWhileTheGameIsHeld) {
    ui->windows_transition(UIWindowName::none, UIWindowName::game);
    // The hold also sets the control lock, yet the hint button can still be pressed; the press
    // must not start a hint. After the hold ends, the same press does.
    world->levels.hold_game_for_animation(false);
    game->_game_hint_button->press();
    EXPECT_FALSE(ui->_is_in_hint_now);
    EXPECT_TRUE(ui->_is_lock_user_control);

    world->levels.unhold_game_for_animation();
    game->_game_hint_button->press();
    EXPECT_TRUE(ui->_is_in_hint_now);
}

// The two hint pop-ups are opened by direct calls, the removal one by its button handler. Only the
// answers that dismiss a pop-up are tried here.
TEST_F(UIControllerGameTest, PopUpsOpenAndCloseFromTheirButtons) {
    game->show_hint_commercial_approval(true);
    EXPECT_TRUE(game->_game_popup_hint_approval->active_self());
    game->button_game_hint_approval_no();
    EXPECT_FALSE(game->_game_popup_hint_approval->active_self());

    game->show_hint_commercial_warning(true);
    game->button_game_hint_warning_ok();
    EXPECT_FALSE(game->_game_popup_hint_warning->active_self());

    game->button_game_drawer_remove();
    EXPECT_TRUE(game->_game_popup_confirm_tile_remove->active_self());
    game->button_game_drawer_remove_no();
    EXPECT_FALSE(game->_game_popup_confirm_tile_remove->active_self());
}

}  // namespace
