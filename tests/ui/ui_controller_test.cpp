/*
 * Drives the UI controller through window moves and compares the set of windows left open with the
 * expected one, along with side effects such as the menu background's animation speed, reported
 * events, sounds and log lines. Tests that need a running interface call init first, which opens
 * the main menu, then move on by windows_transition or by the calls that buttons and advertisement
 * episodes make. The fixture's objects are shared within a test, so loops over cases rebuild them
 * before each row. Several tests write controller fields directly to set up a state without
 * playing through to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio_source.hpp"
#include "tests/support/recorded_events.hpp"
#include "windows_fixture.hpp"

namespace {
using W = UIWindowName;
using Necessity = AdvertisementsController::ADSLoadingNecessity;
using Ability = AdvertisementsController::ADSLoadingAbility;
using Playing = AdvertisementsController::ADSPlayingStatus;

// Sets just the three fields that the cases vary; whatever else the status holds keeps its
// default.
AdvertisementsController::ADSLoadingStatus status(Necessity necessity, Ability ability, Playing playing) {
    AdvertisementsController::ADSLoadingStatus s;
    s._loading_prospect._loading_necessity = necessity;
    s._loading_prospect._loading_ability = ability;
    s._playing_status = playing;
    return s;
}

// Adds a shortcut for starting in a chosen window. It runs init each time, so call it once per
// built interface.
class UIControllerTest : public WindowsFixture {
protected:
    // From the main menu (opened by init) to the given window.
    void open_from_main(W window) {
        ui->init();
        // With W::main as the target this is a move from a window to itself, which changes
        // nothing, so the main menu and its background stay open.
        ui->windows_transition(W::main, window);
    }
};

TEST_F(UIControllerTest, InitOpensTheMainMenuWithItsBackground) {
    EXPECT_TRUE(open_windows().empty());
    ui->init();
    EXPECT_EQ(open_windows(), (std::set<W>{W::main, W::main_background}));
    EXPECT_TRUE(ui->_is_active_window_main_background);
    EXPECT_EQ(ui->_main_background_animator->speed(), 1.0f);
    EXPECT_EQ(ui->_back_window, W::main);
}

// One row: start is the window really open before the call, while origin is only the argument
// passed to it. They can differ: "episode ends" starts in before_ads but passes game as origin,
// since the break has already replaced the game window.
struct StatusCase {
    const char* name;
    W start;
    Necessity necessity;
    Ability ability;
    Playing playing;
    W origin;
    W destination;
    std::set<W> open_after;
};

// An exempt request goes straight to the destination. A required one opens before_ads in place of
// the origin while the status is before, and the destination once it is after. In the last row
// nothing closes the main menu, so main, its background and game are all open at the end.
TEST_F(UIControllerTest, TransitionForEachAdvertisementStatus) {
    const StatusCase cases[] = {
        {"level from the menu", W::main, Necessity::exemption, Ability::able, Playing::before, W::main, W::game,
         {W::game}},
        {"level from the level list", W::levels, Necessity::exemption, Ability::able, Playing::before, W::levels,
         W::game, {W::game}},
        {"next level stays in the game", W::game, Necessity::exemption, Ability::able, Playing::before, W::game,
         W::game, {W::game}},
        {"episode begins", W::game, Necessity::required, Ability::able, Playing::before, W::game, W::game,
         {W::before_ads}},
        {"ability is not consulted", W::game, Necessity::required, Ability::unable, Playing::before, W::game, W::game,
         {W::before_ads}},
        {"episode ends", W::before_ads, Necessity::required, Ability::able, Playing::after, W::game, W::game,
         {W::game}},
        // The end of an episode opens the destination even when the break was never shown.
        {"episode ends without the break open", W::main, Necessity::required, Ability::unable, Playing::after, W::main,
         W::game, {W::main, W::main_background, W::game}},
    };
    for (const StatusCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row compares the whole set of open windows, so a window left over from the previous
        // row would make it fail.
        rebuild();
        open_from_main(k.start);
        ui->windows_transitions_according_ads_loading_status(status(k.necessity, k.ability, k.playing), k.origin,
                                                             k.destination);
        EXPECT_EQ(open_windows(), k.open_after);
    }
}

// Settings, level failed, level list, achievements and the commercial break report their opening
// with their number; the main menu, its background and the game report nothing.
TEST_F(UIControllerTest, OpeningAWindowReportsItsNumberWhenItHasOne) {
    const struct {
        const char* name;
        W start;  // none: before start-up
        std::function<void(UIController&)> open;
        std::vector<int32_t> ids;
    } cases[] = {
        {"the main menu at start-up", W::none, [](UIController& ui) { ui.init(); }, {}},
        {"settings", W::main, [](UIController& ui) { ui.windows_transition(W::main, W::configurations); }, {3}},
        {"level failed", W::game, [](UIController& ui) { ui.level_failed(); }, {5}},
        {"level list", W::main, [](UIController& ui) { ui.windows_transition(W::main, W::levels); }, {6}},
        {"achievements", W::main, [](UIController& ui) { ui.windows_transition(W::main, W::achievements); }, {8}},
        {"commercial break", W::game,
         [](UIController& ui) {
             ui.callback_from_hint_commercial_approval(status(Necessity::required, Ability::able, Playing::before));
         },
         {10}},
        {"the game", W::main, [](UIController& ui) { ui.windows_transition(W::main, W::game); }, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rebuild();
        // W::none leaves init to the row itself, so that the opening of the main menu happens
        // while events are being recorded.
        if (k.start != W::none) open_from_main(k.start);
        const auto recorded = std::make_shared<test_support::RecordedEvents>();
        // The recorder goes in after the start window is reached, so the list holds only what
        // k.open reports.
        c->_analytics_manager->_custom_event_client = recorded;
        k.open(*ui);
        std::vector<int32_t> ids;
        for (const auto& values : recorded->named("window_opened")) {
            ASSERT_EQ(values.size(), 1u);
            EXPECT_EQ(values[0].name, "window_id");
            ids.push_back(std::get<int32_t>(values[0].value));
        }
        // Comparing whole lists also catches repeats: settings reported twice would give {3, 3}
        // instead of {3}.
        EXPECT_EQ(ids, k.ids);
    }
}

// The level-failed window plays the loss of the failure character just chosen.
TEST_F(UIControllerTest, TheLevelFailedWindowPlaysTheCharactersLoss) {
    AudioEffects& effects = *c->_audio_effects;
    engine::AudioSource& voice = world->scene.create_object("CharacterVoice").add_component<engine::AudioSource>();
    effects._audio_channels._character._audio_source = &voice;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "loss_male";
    // Ties the sound name to the clip and to the Character channel, whose source is the voice
    // created above; that is how the test can observe the sound on voice.
    effects._sound_effect_and_clip_array.push_back(
        {AudioEffects::SoundEffectName::LossMale, clip, AudioEffects::AudioChannelName::Character, 1.0f});
    effects._shuffler = c->_shuffler;
    effects.init();
    Shuffler::GraphicToOptions& character = c->_shuffler->_graphic_to_options_fail_character;
    character._graphic_image._is_enabled = true;
    // With a single sound in the collection, the choice can only fall on loss_male, so the clip
    // name can be checked exactly despite the shuffler.
    character._graphic_image._effects_collection._sound_effects = {AudioEffects::SoundEffectName::LossMale};

    open_from_main(W::game);
    // No clip yet: the one found later must come from level_failed, not from the set-up or from
    // opening the game.
    EXPECT_EQ(voice.clip(), nullptr);
    ui->level_failed();
    EXPECT_TRUE(window_object(W::level_end_failure)->active_self());
    // The fallback text keeps a missing clip an ordinary failed comparison instead of a null
    // dereference.
    EXPECT_EQ(voice.clip() ? voice.clip()->name : "nothing", "loss_male");
    EXPECT_TRUE(voice.is_playing());
}

// Closing the main window would hide its connection warning: a move from a window to itself must
// neither close nor reopen it, whether asked directly or by an exempt request.
TEST_F(UIControllerTest, TransitionBetweenEqualWindowsLeavesTheWindowAlone) {
    ui->init();
    // The warning serves as the witness here. A close followed by a reopen would leave the same
    // set of open windows, but the warning would be hidden.
    ui->show_connection_warning_on_main_window(true);
    ui->windows_transition(W::main, W::main);
    EXPECT_TRUE(ui->_connection_warning->active_self());
    ui->windows_transitions_according_ads_loading_status(
        status(Necessity::exemption, Ability::able, Playing::after), W::main, W::main);
    EXPECT_TRUE(ui->_connection_warning->active_self());
    EXPECT_EQ(open_windows(), (std::set<W>{W::main, W::main_background}));
}

// Achievements does not become the back window itself, so its back button returns to wherever the
// player came from: main in the first half, game in the second.
TEST_F(UIControllerTest, BackWindowIsTheLastOfMainOrGameOpened) {
    open_from_main(W::achievements);
    ui->button_achievements_back();
    EXPECT_EQ(open_windows(), (std::set<W>{W::main, W::main_background}));

    ui->windows_transition(W::main, W::game);
    ui->windows_transition(W::game, W::achievements);
    EXPECT_EQ(ui->_back_window, W::game);
    ui->button_achievements_back();
    EXPECT_EQ(open_windows(), (std::set<W>{W::game}));
}

TEST_F(UIControllerTest, MenuBackgroundRunsOnlyBehindMenuWindows) {
    open_from_main(W::levels);
    EXPECT_EQ(open_windows(), (std::set<W>{W::levels, W::main_background}));
    EXPECT_EQ(ui->_main_background_animator->speed(), 1.0f);

    ui->windows_transition(W::levels, W::game);
    EXPECT_EQ(open_windows(), (std::set<W>{W::game}));
    // The flag, the open window and the animator speed have to change together: entering the game
    // closes the background and sets its speed from 1 to 0.
    EXPECT_FALSE(ui->_is_active_window_main_background);
    EXPECT_EQ(ui->_main_background_animator->speed(), 0.0f);

    ui->game_ended_after_last_level();
    EXPECT_EQ(open_windows(), (std::set<W>{W::main, W::main_background}));
}

TEST_F(UIControllerTest, ControlLockReachesTheGameWindowOnlyOnChange) {
    ui->game_interface_user_control_lock(true);
    EXPECT_FALSE(game->_game_menu_button->interactable());
    // A repeated lock does not reach the window again: a button changed meanwhile keeps its state.
    game->_game_menu_button->set_interactable(true);
    ui->game_interface_user_control_lock(true);
    EXPECT_TRUE(game->_game_menu_button->interactable());

    // Unlocking is a change of state, so this call does reach the window and makes the buttons
    // usable again.
    ui->game_interface_user_control_lock(false);
    EXPECT_TRUE(game->_game_restart_button->interactable());
    EXPECT_FALSE(ui->_is_lock_user_control);
}

// The hint flag is cleared in both halves; only the release of the lock depends on whether the
// game is held.
TEST_F(UIControllerTest, HintDoneUnlocksOnlyWhenTheGameIsNotHeld) {
    ui->game_interface_user_control_lock(true);
    ui->_is_in_hint_now = true;
    ui->hint_done();
    EXPECT_FALSE(ui->_is_lock_user_control);
    EXPECT_FALSE(ui->_is_in_hint_now);

    // Held for the celebration: the hold keeps the controls locked until the next level.
    world->levels.hold_game_for_animation(false);
    // Asserted first because the check after hint_done proves something only if the hold had
    // locked the controls.
    ASSERT_TRUE(ui->_is_lock_user_control);
    ui->_is_in_hint_now = true;
    ui->hint_done();
    EXPECT_TRUE(ui->_is_lock_user_control);
    EXPECT_FALSE(ui->_is_in_hint_now);
    EXPECT_FALSE(game->_game_next_button->interactable());
}

TEST_F(UIControllerTest, BlockerAndConnectionWarning) {
    ui->set_active_raycast_blocker_for_ads(true);
    EXPECT_TRUE(ui->_raycast_blocker_for_ads->active_self());
    ui->set_active_raycast_blocker_for_ads(false);
    EXPECT_FALSE(ui->_raycast_blocker_for_ads->active_self());

    ui->show_connection_warning_on_main_window(true);
    EXPECT_TRUE(ui->_connection_warning->active_self());
    // The warning was switched on before init and survives until the move from main to levels
    // closes the main window. The flag is cleared with the object, so the two agree.
    open_from_main(W::levels);  // closing the main window hides it
    EXPECT_FALSE(ui->_connection_warning->active_self());
    EXPECT_FALSE(ui->_is_showing_connection_warning_on_main_window);
}

TEST_F(UIControllerTest, UnhandledAndUnusedWindowsOnlyLog) {
    // The numbers are cast to window names to reach the branch for unhandled values; each is then
    // expected in the logged text.
    ui->window_open(static_cast<W>(7));
    ui->window_close(static_cast<W>(11));
    ui->window_open(W::level_end_success);
    ui->window_close(W::level_end_success);
    ui->button_level_end_next();
    using engine::log::Level;
    EXPECT_TRUE(engine::log::captured_contains(
        Level::error, "window_open, trying to open window: 7, which hasn't been handled in the cases."));
    EXPECT_TRUE(engine::log::captured_contains(
        Level::error, "window_close, trying to close window: 11, which hasn't been handled in the cases."));
    EXPECT_TRUE(engine::log::captured_contains(Level::error, "window_open, UIWindowName.level_end_success - SHOULD BE UNUSED."));
    EXPECT_TRUE(engine::log::captured_contains(Level::error, "window_close, UIWindowName.level_end_success - SHOULD BE UNUSED."));
    EXPECT_TRUE(engine::log::captured_contains(
        Level::error,
        "Button  triggered: button_level_end_next, NO LONGER USED, Animation Hub triggering the transition."));
    // Init was never called, so an empty set shows that none of these calls opened a window.
    EXPECT_TRUE(open_windows().empty());
}

}  // namespace
