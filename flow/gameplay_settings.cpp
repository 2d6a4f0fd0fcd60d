// Settings of music, sound effects and reminders: the settings window's requests, and the updates
// that start-up applies from the saved data through the same operations.
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/music_controller.hpp"
#include "save/persistent_data_controller.hpp"
#include "services/notifications_manager.hpp"
#include "ui/ui_controller_configurations.hpp"

void GameplayManager::configuration_reminders_update() {
    // Only the enabled flag is changed; the rest of the week is recorded as it was read. With no
    // week nothing is recorded, but the window's indicator is still refreshed.
    if (auto week = _components->_persistent_data_controller->get_notifications()) {
        week->_is_enabled = _configuration_reminders_enabled;
        _components->_persistent_data_controller->record_notifications(week, false);
    }
    _components->_ui_controller_configurations->configurations_reminders_update_is_on(_configuration_reminders_enabled);
}

// Brings the player, the window's indicator and the saved data into line with
// _configuration_music_enabled, so callers set that field first. The player and the saved data
// take the opposite sense: enabled true means mute false and pause false.
void GameplayManager::configuration_music_pause_update() {
    _components->_music_controller->mute(!_configuration_music_enabled);
    _components->_ui_controller_configurations->configurations_music_update_is_on(_configuration_music_enabled);
    _components->_persistent_data_controller->record_music_pause(!_configuration_music_enabled, false);
}

// Applies the volume without recording it, because start-up passes in the value it has just read;
// the window's request records it separately.
void GameplayManager::audio_effects_volume_update(float volume) {
    _components->_audio_effects->audio_effects_volume_update(volume);
}

void GameplayManager::configuration_sounds_mute_update() {
    _components->_audio_effects->audio_effects_mute(!_configuration_sounds_enabled);
    _components->_ui_controller_configurations->configurations_sound_update_is_on(_configuration_sounds_enabled);
    _components->_persistent_data_controller->record_audio_effects_pause(!_configuration_sounds_enabled, false);
}

void GameplayManager::from_ui_callback_configuration_music_toggle() {
    _configuration_music_enabled = !_configuration_music_enabled;
    configuration_music_pause_update();
}

void GameplayManager::from_ui_callback_configuration_music_skip_next() {
    // Skipping also turns paused music back on; the update after the skip lifts the mute and
    // records the new state.
    _configuration_music_enabled = true;
    _components->_music_controller->skip_to_next();
    configuration_music_pause_update();
}

void GameplayManager::from_ui_callback_configuration_music_volume_update(float volume) {
    _components->_music_controller->volume_set(volume);
    // Any volume change turns the music on, even a change to 0, because the value is not examined.
    _configuration_music_enabled = true;
    _components->_persistent_data_controller->record_music_volume(volume, false);
    configuration_music_pause_update();
}

void GameplayManager::from_ui_callback_configuration_sounds_toggle() {
    _configuration_sounds_enabled = !_configuration_sounds_enabled;
    configuration_sounds_mute_update();
}

void GameplayManager::from_ui_callback_configuration_sound_volume_update(float volume) {
    audio_effects_volume_update(volume);
    // As with music, changing the volume ends a mute; the flag is set before the update that
    // applies and records it.
    _configuration_sounds_enabled = true;
    _components->_persistent_data_controller->record_audio_effects_volume(volume, false);
    configuration_sounds_mute_update();
}

void GameplayManager::from_ui_callback_configuration_reminders_toggle() {
    // Changes only the flag, the record and the indicator; the notifications manager is told when
    // the window closes.
    _configuration_reminders_enabled = !_configuration_reminders_enabled;
    configuration_reminders_update();
}

void GameplayManager::from_ui_callback_configurations_closed(bool is_reminders_changed) {
    // However often the reminders were toggled, the notifications are updated at most once per
    // closing, and not at all when nothing changed.
    if (!is_reminders_changed) return;
    // Each toggle has already recorded its flag, so the week read here carries the final choice.
    if (const auto week = _components->_persistent_data_controller->get_notifications())
        _components->_notifications_manager->update_notifications(*week);
}
