#pragma once
// What the windows ask of the game flow: start, restart, leave and advance levels, hints, the
// difficulty and the settings window's close. The game flow implements it; the scene hands it over
// through the registry.
#include <cstdint>

#include "save/game_mode.hpp"
#include "services/advertisements_controller.hpp"

class GameplayRequests {
public:
    using StatusCallback = AdvertisementsController::StatusCallback;

    virtual int level_get_current() const = 0;
    virtual GameMode game_mode_get_current() const = 0;
    virtual GameMode from_ui_callback_get_last_game_mode() const = 0;

    virtual void from_ui_callback_start_playing(const StatusCallback& callback, int game_mode, int level) = 0;
    virtual void from_ui_callback_level_choose(const StatusCallback& callback, GameMode game_mode,
                                               uint32_t level_id) = 0;
    virtual void from_ui_callback_restart_level(const StatusCallback& callback) = 0;
    virtual void from_ui_callback_level_end_failure_try_again(const StatusCallback& callback) = 0;
    virtual void callback_level_end_start_next() = 0;
    virtual void from_ui_callback_from_game_to_menu() = 0;
    virtual uint32_t from_ui_callback_get_levels_amount(GameMode game_mode) const = 0;
    virtual void from_ui_callback_difficulty_change(float difficulty_normalized) = 0;

    virtual void from_ui_hint_requested() = 0;
    virtual void from_ui_hint_commercial_approval(bool is_approved) = 0;
    virtual void from_ui_callback_configurations_closed(bool is_reminders_changed) = 0;

    // The settings window's music, sound and reminder controls.
    virtual void from_ui_callback_configuration_music_toggle() = 0;
    virtual void from_ui_callback_configuration_music_skip_next() = 0;
    virtual void from_ui_callback_configuration_music_volume_update(float volume) = 0;
    virtual void from_ui_callback_configuration_sounds_toggle() = 0;
    virtual void from_ui_callback_configuration_sound_volume_update(float volume) = 0;
    virtual void from_ui_callback_configuration_reminders_toggle() = 0;

    // Diagnostics for the debug panel.
    virtual void debug_from_ui_test_shuffling() = 0;
    virtual void ShowNetworkInterfaces() = 0;

    virtual ~GameplayRequests() = default;
};
