// The game opens on the main menu; its pack buttons, touched on screen, start the pack by the
// resume rule; the difficulty slider is saved and shapes the next board; the in-game menu button
// comes back to the menu with a new promotional entry.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/url.hpp"
#include "game_session.hpp"
#include "ui/promotional_board.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"

namespace play_test {
namespace {

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::clear_capture();
        game = std::make_unique<GameSession>(folder.path(), false);
    }
    UIController& ui() { return *game->components()._ui_controller; }
    UIControlMain& menu() { return *game->components()._ui_control_main; }

    // A touch at the middle of a widget of the main menu (found by its path in the window).
    void touch(const std::string& path) {
        engine::SceneObject* object = ui()._window_main->find_child(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->active_in_hierarchy()) << path;
        touch_at(engine::rect_of(*object).canvas_rect().center());
    }
    void touch_at(engine::Vector2 canvas_point) {
        const engine::Vector2 screen = engine::Canvas::canvas_to_screen(canvas_point);
        game->backend().press(screen);
        game->backend().release(screen);
        game->settle();
    }
    bool is_open(engine::SceneObject* window) const { return window->active_self(); }

    TemporaryFolder folder;
    std::unique_ptr<GameSession> game;
};

TEST_F(MainMenuTest, OpensOnTheMenuWithItsBoardAndNoLevel) {
    EXPECT_TRUE(is_open(ui()._window_main));
    EXPECT_FALSE(is_open(ui()._window_game));
    EXPECT_EQ(game->levels().level_get_current(), -1);
    EXPECT_FALSE(engine::log::captured_contains("board_create, vertical"));
    PromotionalBoard& board = *menu()._promotional_board;
    ASSERT_TRUE(board.is_created());
    EXPECT_TRUE(board._promotional_board_holder->active_self());
    EXPECT_FALSE(board._promotional_infos.empty());
    EXPECT_EQ(board.link_to_mail().rfind("mailto:", 0), 0u);
    // The news line shows one of the menu's own texts.
    const auto& news = menu().news_messages();
    EXPECT_NE(std::find(news.begin(), news.end(), menu()._news_message_on_main_window->text()), news.end());
}

TEST_F(MainMenuTest, PackButtonsResumeEachPackAndTheMenuButtonComesBack) {
    struct Case {
        const char* button;
        GameMode mode;
        int last_played;  // -2: the pack's last level
        int last_won;
        int expected;     // -2: the pack's last level
    };
    const Case cases[] = {
        {"Pack Two", GameMode::OmbrevaneTwo, 4, 4, 5},          // won: the next one
        {"Pack Two", GameMode::OmbrevaneTwo, -2, -2, 0},        // the last one won: back to the first
        {"Pack Three", GameMode::OmbrevaneThree, 6, 5, 6},      // unfinished: again
        {"Pack Four", GameMode::OmbrevaneFour, -1, -1, 0},      // never played
        {"Pack Five", GameMode::OmbrevaneFive, 9999, 3, 0},     // outside the pack
        {"Pack One", GameMode::OmbrevaneOne, 2, 2, 3},          // the first pack's own handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const int last = static_cast<int>(game->levels().level_get_amount(c.mode)) - 1;
        auto& state = game->mode_state(c.mode);
        state._last_played_level_id = c.last_played == -2 ? last : c.last_played;
        state._last_won_level_id = c.last_won == -2 ? last : c.last_won;

        touch(c.button);
        EXPECT_EQ(game->gameplay().game_mode_get_current(), c.mode);
        EXPECT_EQ(game->gameplay().from_ui_callback_get_last_game_mode(), c.mode);
        EXPECT_EQ(game->levels().level_get_current(), c.expected == -2 ? last : c.expected);
        EXPECT_FALSE(is_open(ui()._window_main));
        EXPECT_TRUE(is_open(ui()._window_game));

        game->components()._ui_controller_game->button_game_menu();
        game->settle();
        EXPECT_TRUE(is_open(ui()._window_main));
        EXPECT_FALSE(is_open(ui()._window_game));
        EXPECT_TRUE(menu()._promotional_board->_promotional_board_holder->active_self());
    }
}

TEST_F(MainMenuTest, TheSliderIsSavedAndShapesTheNextBoard) {
    engine::Slider& slider = *menu()._slider_difficulty;
    // The saved difficulty is shown without being recorded again.
    EXPECT_EQ(slider.value(), game->saved().get_difficulty());

    const engine::UiRect track = engine::rect_of(slider.object()).canvas_rect();
    touch_at({track.x + track.width * 0.5f, track.center().y});
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(game->saved().get_difficulty(), 0.5f);
    EXPECT_FLOAT_EQ(game->board().difficulty_get(), 0.5f);

    engine::log::clear_capture();
    touch("Pack Two");
    EXPECT_TRUE(engine::log::captured_contains("calculate_shuffle_steps,  difficulty_normalized 0.5, shuffle_steps 135."));
}

TEST_F(MainMenuTest, TheBoardOpensItsStorePageAndTheContactMail) {
    PromotionalBoard& board = *menu()._promotional_board;
    // Show entries until one with a store page comes up.
    for (int i = 0; i < 50 && board.link_to_promotional_app().empty(); ++i) board.show(true);
    ASSERT_FALSE(board.link_to_promotional_app().empty());
    game->frames(90);  // the shake is over
    engine::url::clear_opened();
    touch("PromotionalBoard/PromotionalImage");
    touch("PromotionalBoard/PromotionalMessage");
    touch("PromotionalBoard/ContactUs");
    EXPECT_EQ(engine::url::opened(),
              (std::vector<std::string>{board.link_to_promotional_app(), board.link_to_promotional_app(), board.link_to_mail()}));
}

}  // namespace
}  // namespace play_test
