/*
 * Builds save trees in memory and writes nothing to disk. blank_initialization assembles the full
 * default tree, with one score per level in every mode, and installs it as the current tree,
 * marked dirty. make_placeholder only returns a bare tree and needs no level counts, whereas the
 * full one throws when no level source is set.
 */
#include <stdexcept>

#include "save/persistent_data_controller.hpp"

uint32_t PersistentDataController::level_amount(GameMode game_mode) const {
    // Guessing a count would cut a loaded mode's scores to it, so without the levels there is no tree.
    if (_levels_manager == nullptr) throw std::logic_error("the level counts are not available");
    return _levels_manager->level_get_amount(game_mode);
}

bool PersistentDataController::level_pack_is_loaded(GameMode game_mode) const {
    // Without a level source this answers false, where level_amount throws.
    return _levels_manager != nullptr && _levels_manager->level_pack_is_loaded(game_mode);
}

std::shared_ptr<PersistentDataController::GameStateByGameModeSave>
PersistentDataController::init_game_state_for_game_mode(GameMode game_mode) const {
    const uint32_t levels = level_amount(game_mode);
    auto mode = std::make_shared<GameStateByGameModeSave>();
    // The array is present even with zero levels, because level_score treats an absent one as a
    // mode without scores.
    mode->_level_scores.emplace();
    mode->_level_scores->reserve(levels);
    // Each level needs its own object; a shared one would count a win on level 0 for every level.
    for (uint32_t i = 0; i < levels; ++i) mode->_level_scores->push_back(std::make_shared<LevelScore>());
    // -1 stands for no level yet, since 0 is a real level id.
    mode->_last_played_level_id = -1;
    mode->_last_won_level_id = -1;
    // record_game_ended raises this only when exactly this level is won: winning 0 makes it 1, and
    // winning 2 next leaves it at 1.
    mode->_minimum_not_won_level_id = 0;
    mode->_levels_amount = levels;
    mode->_play_time_in_milliseconds = 0;
    return mode;
}

std::shared_ptr<PersistentDataController::GameStateSave> PersistentDataController::init_game_state_save() const {
    auto state = std::make_shared<GameStateSave>();
    state->_save.emplace();
    for (int m = 0; m < game_modes_amount; ++m) {
        // Modes are looked up by their enum value, so they must be added in that order.
        state->_save->push_back(init_game_state_for_game_mode(static_cast<GameMode>(m)));
    }
    state->_game_modes_amount = static_cast<uint32_t>(game_modes_amount);
    return state;
}

std::shared_ptr<PersistentDataController::NotificationWeek> PersistentDataController::init_notification_week() {
    auto week = std::make_shared<NotificationWeek>();
    week->_notification_time_for_week = _default_notification_week->_notification_time_for_week;  // same entries
    week->_days_amount = _default_notification_week->_days_amount;
    week->_is_enabled = true;
    return week;
}

void PersistentDataController::blank_initialization() {
    auto root = std::make_shared<PersistentData>();
    root->_header = _magic_header;
    root->_persistent_data_version = _persistent_data_current_version;
    root->_footer = _magic_footer;

    auto settings = std::make_shared<SettingsData>();
    settings->_music_volume = _default_music_volume;
    settings->_music_pause = _default_music_pause;
    settings->_audio_effects_volume = _default_audio_effects_volume;
    settings->_audio_effects_pause = _default_audio_effects_pause;
    settings->_notifications = init_notification_week();
    settings->_difficulty = _default_difficulty;
    settings->_theme_index = _default_theme_index;
    settings->_faces_index = _default_faces_index;
    settings->_tiles_materials_index = _default_tiles_materials_index;
    root->_settings = std::move(settings);

    root->_theme = std::make_shared<ThemeData>();
    root->_game_state_save = init_game_state_save();
    root->_save_date = engine::DateTime();
    root->_is_dirty = true;
    // Installed last, so if the level counts throw, the previous tree stays in place.
    _persistent_data = std::move(root);
}

std::shared_ptr<PersistentDataController::PersistentData> PersistentDataController::make_placeholder() {
    auto placeholder = std::make_shared<PersistentData>();
    // The getters follow these pointers without a null check, so the nested records must exist
    // even here.
    placeholder->_settings = std::make_shared<SettingsData>();
    placeholder->_settings->_notifications = std::make_shared<NotificationWeek>();
    placeholder->_theme = std::make_shared<ThemeData>();
    placeholder->_game_state_save = std::make_shared<GameStateSave>();
    return placeholder;
}
