// Readers and recorders of the settings, and the records of a started and an ended game.
#include "engine/log.hpp"
#include "save/persistent_data_controller.hpp"

namespace {

// The zero record a blank score starts with; every game the flow records has a start date.
bool is_unset(const std::shared_ptr<PersistentDataRecords::LevelMetrics>& record) {
    return !record || (record->_play_time_in_milliseconds == 0 && record->_touches_amount == 0 &&
                       record->_hints_used == 0 && record->_date_start.ticks() == 0);
}

}  // namespace

void PersistentDataController::mark_dirty() {
    _persistent_data->_is_dirty = true;
    ++_changes;
}

void PersistentDataController::make_dirty_and_save_if_forced(bool force_save) {
    mark_dirty();
    if (force_save) save_if_dirty();
}

template <typename T>
void PersistentDataController::record_setting(T& field, T value, bool force_save) {
    if (field == value) return;  // unchanged: not dirty, and no save even when forced
    field = value;
    make_dirty_and_save_if_forced(force_save);
}

#define OMBREVANE_SETTING(type, name, record, field)                                     \
    type PersistentDataController::get_##name() const { return _persistent_data->record->field; } \
    void PersistentDataController::record_##name(type value, bool force_save) {           \
        record_setting(_persistent_data->record->field, value, force_save);               \
    }

OMBREVANE_SETTING(float, music_volume, _settings, _music_volume)
OMBREVANE_SETTING(bool, music_pause, _settings, _music_pause)
OMBREVANE_SETTING(float, audio_effects_volume, _settings, _audio_effects_volume)
OMBREVANE_SETTING(bool, audio_effects_pause, _settings, _audio_effects_pause)
OMBREVANE_SETTING(float, difficulty, _settings, _difficulty)
OMBREVANE_SETTING(uint32_t, theme_index, _settings, _theme_index)
OMBREVANE_SETTING(uint32_t, faces_index, _settings, _faces_index)
OMBREVANE_SETTING(uint32_t, tiles_materials_index, _settings, _tiles_materials_index)
OMBREVANE_SETTING(uint32_t, theme_tiles_shape, _theme, _tiles_shape)
OMBREVANE_SETTING(uint32_t, theme_tiles_color, _theme, _tiles_color)
OMBREVANE_SETTING(uint32_t, theme_dice_shape, _theme, _dice_shape)
OMBREVANE_SETTING(uint32_t, theme_dice_dots_colors, _theme, _dice_dots_color)
OMBREVANE_SETTING(uint32_t, theme_dice_colors, _theme, _dice_color)
OMBREVANE_SETTING(uint32_t, theme_text_color, _theme, _text_color)
OMBREVANE_SETTING(uint32_t, theme_font, _theme, _font)
OMBREVANE_SETTING(uint32_t, theme_group_style, _theme, _group_style)
OMBREVANE_SETTING(uint32_t, theme_surface, _theme, _surface)

#undef OMBREVANE_SETTING

std::shared_ptr<PersistentDataController::NotificationWeek> PersistentDataController::get_notifications() const {
    return _persistent_data->_settings->_notifications;
}

void PersistentDataController::record_notifications(std::shared_ptr<NotificationWeek> notifications, bool force_save) {
    // An absent week would be written as nil, and the next start-up would refuse the whole file.
    if (!notifications) {
        engine::log::error("PersistentDataController, record_notifications, refused an absent week.");
        return;
    }
    _persistent_data->_settings->_notifications = std::move(notifications);
    make_dirty_and_save_if_forced(force_save);
}

std::shared_ptr<PersistentDataController::GameStateSave> PersistentDataController::get_game_state_save() const {
    return _persistent_data->_game_state_save;
}

// The score of a level, made anew where a file held nil for it; nullptr for a mode or level the
// tree does not have.
std::shared_ptr<PersistentDataController::LevelScore> PersistentDataController::level_score(
    GameMode game_mode, uint32_t level_id, std::shared_ptr<GameStateByGameModeSave>* mode_out) {
    const auto& state = _persistent_data->_game_state_save;
    const int m = game_mode_index(game_mode);
    if (!state || !state->_save || !game_mode_is_valid(m) || static_cast<size_t>(m) >= state->_save->size()) return nullptr;
    const auto& mode = (*state->_save)[static_cast<size_t>(m)];
    if (!mode || !mode->_level_scores || level_id >= mode->_level_scores->size()) return nullptr;
    auto& score = (*mode->_level_scores)[level_id];
    if (!score) score = std::make_shared<LevelScore>();
    *mode_out = mode;
    return score;
}

void PersistentDataController::record_game_started(GameMode game_mode, uint32_t level_id) {
    std::shared_ptr<GameStateByGameModeSave> mode;
    const auto score = level_score(game_mode, level_id, &mode);
    if (!score) return;
    score->_play_attempts += 1;
    mode->_last_played_level_id = static_cast<int32_t>(level_id);
    mark_dirty();
    save_if_dirty();
}

void PersistentDataController::record_game_ended(GameMode game_mode, uint32_t level_id, bool is_won,
                                                 const LevelMetrics& level_metrics) {
    std::shared_ptr<GameStateByGameModeSave> mode;
    const auto score = level_score(game_mode, level_id, &mode);
    if (!score) return;
    const auto metrics = std::make_shared<LevelMetrics>(level_metrics);
    score->_last_game = metrics;
    if (is_won) {
        // A best record still at zero was never set (trees of older builds hold zeros after
        // victories): the victory sets it. A set record is replaced only by a better one.
        score->_play_victories += 1;
        mode->_last_won_level_id = static_cast<int32_t>(level_id);
        auto& quickest = score->_victory_with_minimum_time;
        if (is_unset(quickest) || metrics->_play_time_in_milliseconds < quickest->_play_time_in_milliseconds) {
            quickest = metrics;
        }
        auto& fewest = score->_victory_with_minimum_touches;
        if (is_unset(fewest) || metrics->_touches_amount < fewest->_touches_amount) fewest = metrics;
        if (level_id == mode->_minimum_not_won_level_id) mode->_minimum_not_won_level_id = level_id + 1;
    }
    if (!score->_total_played) score->_total_played = std::make_shared<LevelMetrics>();
    // Unsigned sums wrap past 32 bits, as the file's fields do.
    score->_total_played->_hints_used += metrics->_hints_used;
    score->_total_played->_play_time_in_milliseconds += metrics->_play_time_in_milliseconds;
    score->_total_played->_touches_amount += metrics->_touches_amount;
    mode->_play_time_in_milliseconds += metrics->_play_time_in_milliseconds;
    mark_dirty();
    save_if_dirty();
}
