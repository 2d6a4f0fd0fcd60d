// Settings updates of music, sound effects and reminders, applied at start-up from the saved data.
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/music_controller.hpp"
#include "save/persistent_data_controller.hpp"
#include "ui/ui_controller_configurations.hpp"

void GameplayManager::configuration_reminders_update() {
    if (auto week = _components->_persistent_data_controller->get_notifications()) {
        week->_is_enabled = _configuration_reminders_enabled;
        _components->_persistent_data_controller->record_notifications(week, false);
    }
    _components->_ui_controller_configurations->configurations_reminders_update_is_on(_configuration_reminders_enabled);
}

void GameplayManager::configuration_music_pause_update() {
    _components->_music_controller->mute(!_configuration_music_enabled);
    _components->_ui_controller_configurations->configurations_music_update_is_on(_configuration_music_enabled);
    _components->_persistent_data_controller->record_music_pause(!_configuration_music_enabled, false);
}

void GameplayManager::audio_effects_volume_update(float volume) {
    _components->_audio_effects->audio_effects_volume_update(volume);
}

void GameplayManager::configuration_sounds_mute_update() {
    _components->_audio_effects->audio_effects_mute(!_configuration_sounds_enabled);
    _components->_ui_controller_configurations->configurations_sound_update_is_on(_configuration_sounds_enabled);
    _components->_persistent_data_controller->record_audio_effects_pause(!_configuration_sounds_enabled, false);
}
