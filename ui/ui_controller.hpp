#pragma once
// The window manager: owns the game's windows (one scene object each, active while open), opens
// and closes them with their sounds, pictures, background and analytics, moves between them through
// one transition, and turns the status of an advertisement episode into the right move (through the
// commercial-break window when an advertisement is involved). It also holds the in-game control
// lock, the in-hint flag, the window the settings return to and the input blocker shown during an
// advertisement.
#include "engine/component.hpp"
#include "services/advertisements_controller.hpp"
#include "ui/button_sprites.hpp"
#include "services/ui_window_name.hpp"

namespace engine {
class SceneObject;
}
class UIRegistry;
class BackgroundAnimator;

class UIController : public engine::Component {
public:
    using UIWindowName = ::UIWindowName;
    using ButtonSprites = ::ButtonSprites;
    using ADSLoadingStatus = AdvertisementsController::ADSLoadingStatus;

    UIRegistry* _components = nullptr;
    engine::SceneObject* _window_main = nullptr;
    engine::SceneObject* _window_game = nullptr;
    engine::SceneObject* _window_configurations = nullptr;
    engine::SceneObject* _window_level_end_success = nullptr;
    engine::SceneObject* _window_level_end_failure = nullptr;
    engine::SceneObject* _window_levels = nullptr;
    engine::SceneObject* _window_achievements = nullptr;
    engine::SceneObject* _window_main_background = nullptr;
    engine::SceneObject* _window_before_ads = nullptr;
    bool _is_lock_user_control = false;
    BackgroundAnimator* _main_background_animator = nullptr;
    engine::SceneObject* _connection_warning = nullptr;
    // Set by the in-game hint button, cleared by hint_done.
    bool _is_in_hint_now = false;
    // Where the settings and achievements windows go back to: the last of main or game opened.
    UIWindowName _back_window = UIWindowName::main;
    bool _is_active_window_main_background = false;
    engine::SceneObject* _raycast_blocker_for_ads = nullptr;
    bool _is_showing_connection_warning_on_main_window = false;

    // Window switching.
    void window_open(UIWindowName window_to_open);
    void window_close(UIWindowName window_to_close);
    void windows_transition(UIWindowName window_to_close, UIWindowName window_to_open);
    void windows_transitions_according_ads_loading_status(ADSLoadingStatus ads_loading_status,
                                                          UIWindowName window_origin, UIWindowName window_destination);

    // Called by the game flow and the services.
    void init();
    void game_interface_user_control_lock(bool is_lock);
    void hint_done();
    void game_ended_after_last_level();
    void level_failed();
    void game_background_update();
    void set_active_raycast_blocker_for_ads(bool is_active);
    void show_connection_warning_on_main_window(bool should_show);
    void buttons_common_start();

    // Status callbacks handed to the flow with requests that may involve an advertisement.
    void callback_from_main_game_mode_button(ADSLoadingStatus status);
    void callback_from_callback_level_end_start_next(ADSLoadingStatus status);
    void callback_from_hint_commercial_approval(ADSLoadingStatus status);

    // Buttons of the level-failed and achievements windows.
    void button_level_end_failure_try_again();
    void button_failure_menu();
    void button_achievements_back();
    void button_level_end_next();

    // Kept for scene bindings; the settings window moves the reminders itself.
    void reminders_from_ui_to_persistent_data() {}
    void reminders_from_persistent_data_to_ui() {}

private:
    void window_main_background_set_active(bool is_active);
    void callback_from_button_level_end_failure_try_again(ADSLoadingStatus status);
};
