/*
 * Switches between the game's windows and keeps sounds, backgrounds and the shared menu backdrop
 * in step with them. windows_transition closes one window, plays the change sound and opens the
 * next, while window_open and window_close hold the effects of each window and have to mirror each
 * other. Requests that may involve an advertisement come back as a status, which decides whether
 * the way leads through before_ads. The flags for the backdrop, the control lock and the
 * connection warning let repeated calls with the same value pass without effect.
 */
#include "ui/ui_controller.hpp"

#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "ui/ui_registry.hpp"
#include "ui/gameplay_requests.hpp"
#include "presentation/level_flow.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/shuffler.hpp"
#include "services/analytics_manager.hpp"
#include "ui/background_animator.hpp"
#include "ui/contact_us.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller_configurations.hpp"
#include "ui/ui_controller_game.hpp"

namespace {
// A null object is skipped, so a window that is not set still gets its sounds and other effects.
void set_object_active(engine::SceneObject* object, bool is_active) {
    if (object) object->set_active(is_active);
}
}  // namespace

// Opens without closing anything, so two windows can be active at once, as a menu window and
// main_background are. Use windows_transition to replace one window by another.
void UIController::window_open(UIWindowName window_to_open) {
    UIRegistry& c = *_components;
    switch (window_to_open) {
        // Lets a transition have an opening half only, as the one in init does.
        case UIWindowName::none: break;
        case UIWindowName::main:
            // Only main and game are remembered here. The achievements window's back button
            // therefore returns to whichever of the two was opened later, and windows such as
            // before_ads do not disturb it.
            _back_window = UIWindowName::main;
            c._ui_control_main->update_promotional_message();
            window_main_background_set_active(true);
            set_object_active(_window_main, true);
            break;
        case UIWindowName::game:
            c._audio_effects->play_city_noise(true);
            c._shuffler->graphic_to_options_game_background_show(true);
            _back_window = UIWindowName::game;
            set_object_active(_window_game, true);
            break;
        case UIWindowName::configurations:
            c._analytics_manager->event_window_opened(window_to_open);
            window_main_background_set_active(true);
            set_object_active(_window_configurations, true);
            // Cleared at each opening, so the value window_close passes on tells of this visit
            // alone. It comes after the activation, so nothing the activation may do to the flag
            // counts as a change by the player.
            c._ui_controller_configurations->_is_reminders_changed = false;
            break;
        case UIWindowName::level_end_success:
            engine::log::error("window_open, UIWindowName.level_end_success - SHOULD BE UNUSED.");
            break;
        case UIWindowName::level_end_failure:
            c._analytics_manager->event_window_opened(window_to_open);
            c._shuffler->shuffle_fail();
            // The melody goes on until window_close stops it, so this window has to be closed
            // there and not just made inactive.
            c._audio_effects->play_scary_melody(true);
            c._audio_effects->play_character_loss();
            set_object_active(_window_level_end_failure, true);
            break;
        case UIWindowName::levels:
            c._analytics_manager->event_window_opened(window_to_open);
            window_main_background_set_active(true);
            set_object_active(_window_levels, true);
            break;
        case UIWindowName::achievements:
            c._analytics_manager->event_window_opened(window_to_open);
            window_main_background_set_active(true);
            set_object_active(_window_achievements, true);
            break;
        // Reached through window_main_background_set_active, which keeps the flag for the
        // backdrop. Opening it directly would leave that flag wrong, and a later call could then
        // be ignored.
        case UIWindowName::main_background:
            set_object_active(_window_main_background, true);
            if (_main_background_animator) _main_background_animator->set_speed(1.0f);
            c._audio_effects->background_noise_play(true);
            break;
        case UIWindowName::before_ads:
            c._analytics_manager->event_window_opened(window_to_open);
            c._shuffler->shuffle_before_ads();
            c._audio_effects->play_shopping_effect();
            set_object_active(_window_before_ads, true);
            break;
        default:
            engine::log::error(engine::format_text(
                "window_open, trying to open window: {0}, which hasn't been handled in the cases.",
                ui_window_name_text(window_to_open)));
            break;
    }
}

void UIController::window_close(UIWindowName window_to_close) {
    UIRegistry& c = *_components;
    switch (window_to_close) {
        case UIWindowName::none: break;
        case UIWindowName::main:
            show_connection_warning_on_main_window(false);
            // Going from main to levels switches the backdrop off here and on again in
            // window_open, so its animation is started anew with each change between menu windows.
            window_main_background_set_active(false);
            set_object_active(_window_main, false);
            break;
        case UIWindowName::game:
            c._audio_effects->play_city_noise(false);
            c._shuffler->graphic_to_options_game_background_show(false);
            set_object_active(_window_game, false);
            break;
        case UIWindowName::configurations:
            window_main_background_set_active(false);
            set_object_active(_window_configurations, false);
            // Runs when the window is already inactive, and passes on whether the reminders were
            // changed during the visit.
            c.gameplay_requests()->from_ui_callback_configurations_closed(
                c._ui_controller_configurations->_is_reminders_changed);
            break;
        case UIWindowName::level_end_success:
            engine::log::error("window_close, UIWindowName.level_end_success - SHOULD BE UNUSED.");
            break;
        case UIWindowName::level_end_failure:
            c._audio_effects->play_scary_melody(false);
            c._shuffler->graphic_to_options_fail_background_show(false);
            set_object_active(_window_level_end_failure, false);
            break;
        case UIWindowName::levels:
            window_main_background_set_active(false);
            set_object_active(_window_levels, false);
            break;
        case UIWindowName::achievements:
            window_main_background_set_active(false);
            set_object_active(_window_achievements, false);
            break;
        case UIWindowName::main_background:
            set_object_active(_window_main_background, false);
            if (_main_background_animator) _main_background_animator->set_speed(0.0f);
            c._audio_effects->background_noise_play(false);
            break;
        case UIWindowName::before_ads: set_object_active(_window_before_ads, false); break;
        default:
            engine::log::error(engine::format_text(
                "window_close, trying to close window: {0}, which hasn't been handled in the cases.",
                ui_window_name_text(window_to_close)));
            break;
    }
}

void UIController::windows_transition(UIWindowName window_to_close, UIWindowName window_to_open) {
    // Equal windows mean nothing to do: no effects and no change sound. The next level relies on
    // this, as it goes from game to game without stopping the city noise or switching the window
    // off.
    if (window_to_close == window_to_open) return;
    // Closing has to come first because menu windows share the backdrop. If levels opened before
    // main closed, the opening would find the backdrop on and do nothing, and the closing would
    // then switch it off under the new window.
    window_close(window_to_close);
    _components->_audio_effects->play_ui_windows_change();
    window_open(window_to_open);
}

// Only the necessity and the playing status decide; whether an advertisement could be shown does not.
void UIController::windows_transitions_according_ads_loading_status(ADSLoadingStatus ads_loading_status,
                                                                    UIWindowName window_origin,
                                                                    UIWindowName window_destination) {
    using Necessity = AdvertisementsController::ADSLoadingNecessity;
    using Playing = AdvertisementsController::ADSPlayingStatus;
    // A required advertisement takes two steps. For a retry after a failed level, a status other
    // than "after" leads from level_end_failure to before_ads, and a later one with "after" leads
    // from before_ads to the game. With an exemption the change is direct. Any other necessity
    // leaves the current window open.
    const Necessity necessity = ads_loading_status._loading_prospect._loading_necessity;
    if (necessity == Necessity::required) {
        if (ads_loading_status._playing_status == Playing::after)
            windows_transition(UIWindowName::before_ads, window_destination);
        else
            windows_transition(window_origin, UIWindowName::before_ads);
    } else if (necessity == Necessity::exemption) {
        windows_transition(window_origin, window_destination);
    }
}

void UIController::window_main_background_set_active(bool is_active) {
    if (is_active == _is_active_window_main_background) return;
    // The flag is written before the window calls, so it already tells the new state while their
    // effects run.
    _is_active_window_main_background = is_active;
    if (!is_active) {
        window_close(UIWindowName::main_background);
        return;
    }
    window_open(UIWindowName::main_background);
    _components->_game_background_animation_controller->animation_start();
}

void UIController::init() {
    // With none as the origin nothing is closed, but the change sound still plays, and main
    // becomes the window to go back to.
    windows_transition(UIWindowName::none, UIWindowName::main);
    _components->_ui_controller_configurations->init();
    _components->_contact_us->init();
}

void UIController::game_interface_user_control_lock(bool is_lock) {
    // The lock is a plain flag, not a count: after two calls with true, a single false frees the
    // controls. The game's controller hears only of real changes.
    if (is_lock == _is_lock_user_control) return;
    _is_lock_user_control = is_lock;
    _components->_ui_controller_game->game_user_control_change(is_lock);
}

// A hint that ends while the game is held for the celebration must not hand the controls back:
// the hold owns the lock, and its end (the next level) releases it.
void UIController::hint_done() {
    if (!_components->level_flow()->is_holding_game_for_animation()) game_interface_user_control_lock(false);
    // The hint is over in both cases, even if the lock stays with the celebration.
    _is_in_hint_now = false;
}

void UIController::game_ended_after_last_level() {
    // Released before leaving, so a lock held at the end of the last level is not carried into the
    // next game.
    game_interface_user_control_lock(false);
    windows_transition(UIWindowName::game, UIWindowName::main);
}

void UIController::level_failed() { windows_transition(UIWindowName::game, UIWindowName::level_end_failure); }

void UIController::game_background_update() {
    const GameplayRequests& gameplay = *_components->gameplay_requests();
    _components->_shuffler->shuffle_game_background_change(gameplay.game_mode_get_current(), gameplay.level_get_current());
}

void UIController::set_active_raycast_blocker_for_ads(bool is_active) {
    set_object_active(_raycast_blocker_for_ads, is_active);
}

void UIController::show_connection_warning_on_main_window(bool should_show) {
    // Keeps repeated reports from touching the object; window_close also passes false each time
    // the main menu closes.
    if (should_show == _is_showing_connection_warning_on_main_window) return;
    set_object_active(_connection_warning, should_show);
    _is_showing_connection_warning_on_main_window = should_show;
}

void UIController::buttons_common_start() { _components->_audio_effects->play_ui_click(); }

void UIController::callback_from_main_game_mode_button(ADSLoadingStatus status) {
    // Runs for any status and before the window changes, so the game window opens with the
    // background of the current pack and level already requested.
    game_background_update();
    windows_transitions_according_ads_loading_status(status, UIWindowName::main, UIWindowName::game);
}

void UIController::callback_from_callback_level_end_start_next(ADSLoadingStatus status) {
    // Origin and destination are the same on purpose. With an exemption windows_transition does
    // nothing and play simply goes on; with a required advertisement the way is game, before_ads,
    // game.
    windows_transitions_according_ads_loading_status(status, UIWindowName::game, UIWindowName::game);
}

void UIController::callback_from_hint_commercial_approval(ADSLoadingStatus status) {
    // As for the next level, the game window stays open unless an advertisement is required.
    windows_transitions_according_ads_loading_status(status, UIWindowName::game, UIWindowName::game);
}

void UIController::callback_from_button_level_end_failure_try_again(ADSLoadingStatus status) {
    windows_transitions_according_ads_loading_status(status, UIWindowName::level_end_failure, UIWindowName::game);
}

void UIController::button_level_end_failure_try_again() {
    buttons_common_start();
    // The failure window stays open until the status arrives; only the callback moves on from it.
    _components->gameplay_requests()->from_ui_callback_level_end_failure_try_again(
        [this](ADSLoadingStatus status) { callback_from_button_level_end_failure_try_again(status); });
}

void UIController::button_failure_menu() {
    buttons_common_start();
    // The gameplay side is told first, so it knows the game is being left before the main menu
    // opens.
    _components->gameplay_requests()->from_ui_callback_from_game_to_menu();
    windows_transition(UIWindowName::level_end_failure, UIWindowName::main);
}

void UIController::button_achievements_back() {
    buttons_common_start();
    windows_transition(UIWindowName::achievements, _back_window);
}

void UIController::button_level_end_next() {
    buttons_common_start();
    engine::log::error(
        "Button  triggered: button_level_end_next, NO LONGER USED, Animation Hub triggering the transition.");
}
