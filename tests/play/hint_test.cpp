// Hints on the whole game, from the in-game window's buttons: at once in a pack's first three
// levels, after the approval pop-up and the advertisement from the fourth on, or after the
// commercial break's count-down when no advertisement is ready. The advertising service is the
// scripted one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "services/analytics_manager.hpp"
#include "services/scripted_advertising_service.hpp"
#include "tests/support/recorded_events.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_before_ads.hpp"
#include "ui/ui_controller_game.hpp"

namespace play_test {
namespace {

// Level ids count from 0 within this pack, so 0 to 2 are the levels that give a hint without an
// advertisement and 3 is the first that asks.
constexpr GameMode mode = GameMode::OmbrevaneOne;

// The members are public because the case table's lambdas reach them through a HintTest reference.
// A TEST_F body belongs to a derived class, and C++ refuses it protected access through a
// reference to the base.
class HintTest : public ::testing::Test {
public:
    // The default run has no advertisement ready; a test that needs one calls start again, which
    // replaces this game.
    void SetUp() override { start({}); }
    void TearDown() override { game.reset(); }

    // A new run of the game whose advertisements are ready `ready_after` seconds after each load
    // (none: never).
    void start(std::optional<double> ready_after) {
        // The old game must go first. Assignment alone would build the new one while the old one
        // still ran on the same folder.
        game.reset();
        game = std::make_unique<GameSession>(
            folder.path(), false, engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::utc),
            [this, ready_after](GameScene& built) {
                // The recorder belongs to the fixture and is shared by successive games, so its
                // events pile up until a test clears them.
                built.components()._analytics_manager->_custom_event_client = recorded;
                engine::SceneObject& object = built.scene().create_object("ScriptedAdvertising");
                // The scene object holds the component and the fixture keeps a plain pointer to
                // it, valid as long as this game lives. Another start points it at the new game's
                // service.
                service = &object.add_component<ScriptedAdvertisingService>();
                if (ready_after)
                    service->_ready_after_seconds = {{"video_can_skip", *ready_after}, {"video_late_skip", *ready_after}};
                built.components()._advertisements_controller->_advertising_service = service;
            });
    }
    // The level, opened from the main menu as the level list would.
    void play(uint32_t level_id) {
        UIController* manager = &ui();
        game->gameplay().from_ui_callback_level_choose(
            [manager](AdvertisementsController::ADSLoadingStatus status) {
                manager->callback_from_main_game_mode_button(status);
            },
            mode, level_id);
        game->settle();
        ASSERT_TRUE(ui()._window_game->active_self());
    }

    UIController& ui() { return *game->components()._ui_controller; }
    UIControllerGame& window() { return *game->components()._ui_controller_game; }
    UIControllerBeforeAds& before_ads() { return *game->components()._ui_controller_before_ads; }
    uint32_t hints() { return game->levels().level_hints_counter(); }
    bool locked() { return ui()._is_lock_user_control; }
    bool asking() { return window()._game_popup_hint_approval->active_self(); }
    bool in_break() { return ui()._window_before_ads->active_self(); }
    bool in_game() { return ui()._window_game->active_self(); }
    bool blocker_on() { return ui()._raycast_blocker_for_ads->active_self(); }

    TemporaryFolder folder;
    std::shared_ptr<test_support::RecordedEvents> recorded = std::make_shared<test_support::RecordedEvents>();
    std::unique_ptr<GameSession> game;
    // Not owned; set by the set-up callback in start.
    ScriptedAdvertisingService* service = nullptr;
};

// The cases run in order within one game, each on a level of its own, so the saved scores do not
// mix. The second case also shows that opening a level resets the hint counter: the first leaves
// it at 1 and the second expects 0.
TEST_F(HintTest, TheHintRoadForEachKindOfLevel) {
    struct Case {
        const char* name;
        uint32_t level_id;
        std::function<void(HintTest&)> act_and_check;
    } cases[] = {
        {"no advertisement needed: granted at once, the controls back at the next frame", 0,
         [](HintTest& t) {
             t.window()._game_hint_button->press();
             EXPECT_FALSE(t.asking());
             EXPECT_EQ(t.hints(), 1u);
             // The hint is counted inside the press, but the lock and the hint flag are released
             // one frame later.
             EXPECT_TRUE(t.locked());
             EXPECT_TRUE(t.ui()._is_in_hint_now);
             t.game->frames(1);
             EXPECT_FALSE(t.locked());
             EXPECT_FALSE(t.ui()._is_in_hint_now);
             EXPECT_TRUE(t.window()._game_next_button->interactable());
             EXPECT_TRUE(t.service->show_calls().empty());
         }},
        {"declined: no hint, the controls back at once", 3,
         [](HintTest& t) {
             t.window()._game_hint_button->press();
             EXPECT_TRUE(t.asking());
             EXPECT_TRUE(t.locked());
             EXPECT_EQ(t.hints(), 0u);
             t.window().button_game_hint_approval_no();
             EXPECT_FALSE(t.asking());
             EXPECT_FALSE(t.locked());
             // Longer than the whole approved road without an advertisement, which is over within
             // 5.9 seconds in the count-down test below, so a hint or a break still on its way
             // would show up here.
             t.game->backend().step_seconds(7.0);
             EXPECT_EQ(t.hints(), 0u);
             EXPECT_TRUE(t.in_game());
             EXPECT_FALSE(t.in_break());
         }},
        {"a hint as the first action counts a play attempt", 1,
         [](HintTest& t) {
             t.window()._game_hint_button->press();
             t.game->frames(2);
             t.window().button_game_menu();
             t.game->settle();
             // Opening the level already counts one attempt; the hint as the first action adds the
             // second.
             EXPECT_EQ(t.game->score(mode, 1)._play_attempts, 2u);
             EXPECT_EQ(t.game->score(mode, 1)._last_game->_hints_used, 1u);
         }},
        {"a level won after one hint keeps it in the saved metrics", 2,
         [](HintTest& t) {
             t.window()._game_hint_button->press();
             t.game->frames(2);
             // Sets the solved flag directly instead of playing the board; the next frame turns it
             // into a completed level.
             t.game->board()._is_valid_solution = true;
             t.game->frames(1);
             ASSERT_TRUE(t.game->levels().is_level_completed());
             t.game->settle();
             EXPECT_EQ(t.game->score(mode, 2)._play_victories, 1u);
             EXPECT_EQ(t.game->score(mode, 2)._last_game->_hints_used, 1u);
             // This level has been played once, so the last game and the running total agree on
             // one hint.
             EXPECT_EQ(t.game->score(mode, 2)._total_played->_hints_used, 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.level_id);
        c.act_and_check(*this);
    }
}

// The hint button and the pop-up's buttons, as pressed: No, then the hint button again and Yes.
TEST_F(HintTest, EachHintButtonSendsItsCode) {
    play(3);
    engine::SceneObject& popup = *window()._game_popup_hint_approval;
    // Drops what was recorded while the level opened, leaving the events of the four presses.
    recorded->events.clear();
    window()._game_hint_button->press();
    // Pressed through the pop-up's own button objects rather than by calling the window's methods,
    // so the link from button to method is tested too.
    popup.find_child("PopupHintApprovalPanel/No")->get_component<engine::Button>()->press();
    window()._game_hint_button->press();
    popup.find_child("PopupHintApprovalPanel/Yes")->get_component<engine::Button>()->press();
    std::vector<uint32_t> codes;
    // The code is the event's first value; std::get throws if it holds a type other than uint32_t.
    for (const auto& values : recorded->named("hint")) codes.push_back(std::get<uint32_t>(values[0].value));
    // Pressed 0, No 2, Yes 1.
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 2, 0, 1}));
}

TEST_F(HintTest, AnApprovedAdvertisementIsShownAndTheHintFollowsItsEnd) {
    start(0.5);
    service->_finish_after_seconds = 3.0;  // the advertisement plays three seconds
    game->backend().step_seconds(2.5);     // both placements loaded
    play(3);
    window()._game_hint_button->press();
    ASSERT_TRUE(asking());
    // Cleared so that the log line looked for at the end can come from this advertisement alone.
    engine::log::clear_capture();
    window().button_game_hint_approval_yes();
    EXPECT_FALSE(asking());
    EXPECT_TRUE(in_break());
    EXPECT_FALSE(in_game());
    // The reward is noted on approval, before anything is shown, because the callback at the
    // advertisement's end reads it to know that a hint is owed.
    EXPECT_EQ(game->components()._advertisements_controller->reward_type_after_ads(),
              AdvertisementsController::RewardTypeAfterADS::get_hint);

    // The show call falls between 0.6 and 0.8 seconds after Yes. Both placements are ready, and
    // the skippable one is asked for, once.
    game->backend().step_seconds(0.6);
    EXPECT_TRUE(service->show_calls().empty());
    game->backend().step_seconds(0.2);
    ASSERT_EQ(service->show_calls(), std::vector<std::string>{"video_can_skip"});
    // Started at 0.6 to 0.8 seconds and three seconds long, the advertisement ends 3.6 to 3.8
    // seconds after Yes. This step reaches 2.3, still playing; the next reaches 4.3, past the end.
    game->backend().step_seconds(1.5);  // playing
    EXPECT_TRUE(blocker_on());
    EXPECT_TRUE(in_break());
    EXPECT_EQ(hints(), 0u);

    game->backend().step_seconds(2.0);  // the finish arrives
    EXPECT_TRUE(in_game());
    EXPECT_FALSE(in_break());
    EXPECT_FALSE(blocker_on());
    EXPECT_EQ(hints(), 1u);
    EXPECT_TRUE(engine::log::captured_contains(
        "callback_for_advertisement_ended, _components._advertisements_controller._reward_type_after_ads: get_hint"));
    game->frames(1);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(ui()._is_in_hint_now);
    // The count-down belongs to the road without an advertisement and must not be left running
    // here.
    EXPECT_FALSE(before_ads()._before_ads_count_down_is_active);
}

TEST_F(HintTest, WithNoAdvertisementReadyTheBreakCountsDownThenTheHintFollows) {
    start(std::nullopt);
    game->backend().step_seconds(2.5);
    play(4);
    window()._game_hint_button->press();
    window().button_game_hint_approval_yes();
    // By this time a ready advertisement would have been requested; with none, the count-down has
    // started and still reads 5.
    game->backend().step_seconds(0.8);
    EXPECT_TRUE(in_break());
    EXPECT_TRUE(before_ads()._before_ads_count_down_is_active);
    EXPECT_EQ(before_ads()._before_ads_count_down_text->text(), "5");
    EXPECT_TRUE(service->show_calls().empty());

    // This step reaches 5.3 seconds after Yes, with the break still open and no hint given. The
    // next reaches 5.9, by which time the five-second count-down has run out and the hint has been
    // granted.
    game->backend().step_seconds(4.5);
    EXPECT_TRUE(in_break());
    EXPECT_EQ(hints(), 0u);
    game->backend().step_seconds(0.6);
    EXPECT_TRUE(in_game());
    EXPECT_FALSE(in_break());
    EXPECT_EQ(hints(), 1u);
    game->frames(1);
    EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace play_test
