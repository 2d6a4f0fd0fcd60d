// The level flow requests: choose, load, unload, restart and advance levels, the difficulty, and the
// advertisement and song callbacks.
#include "board/board_objects_control.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/music_controller.hpp"
#include "save/persistent_data_controller.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_configurations.hpp"
#include "ui/ui_controller_game.hpp"

// Resume a pack: its last played level, or the next one when that level was also the last won.
void GameplayManager::from_ui_callback_start_playing(const StatusCallback& callback, int game_mode, int /*level*/) {
    _game_mode = _game_mode_last = static_cast<GameMode>(game_mode);
    const int64_t n = _components->_levels_manager->level_get_amount(_game_mode);
    int64_t id = -1;
    int64_t last_won = -1;
    const auto state = _components->_persistent_data_controller->get_game_state_save();
    // The saved list may be shorter than the set of modes and its entries may be null. In either
    // case the id stays -1 and the pack starts at its first level.
    if (state && state->_save && game_mode >= 0 && game_mode < static_cast<int>(state->_save->size())) {
        if (const auto& mode_state = (*state->_save)[static_cast<size_t>(game_mode)]) {
            id = mode_state->_last_played_level_id;
            last_won = mode_state->_last_won_level_id;
        }
    }
    // With 20 levels, last played 7 and last won 5 resumes 7; played 7 and won 7 gives 8; played
    // 19 and won 19 wraps to 0. An empty pack takes this first branch for any id, so the modulo
    // never divides by zero.
    if (id < 0 || id >= n)  // none yet (-1), or a pack that has shrunk
        id = 0;
    else if (id == last_won)
        id = (id + 1) % n;
    _level_current = static_cast<int>(id);
    level_load_and_handle_ad(callback);
}

void GameplayManager::from_ui_callback_level_choose(const StatusCallback& callback, GameMode game_mode, uint32_t level_id) {
    _game_mode = _game_mode_last = game_mode;
    _level_current = static_cast<int>(level_id);
    level_load_and_handle_ad(callback);
}

void GameplayManager::from_ui_callback_restart_level(const StatusCallback& callback) {
    // The unload leaves _game_mode and _level_current alone, so the load that follows creates the
    // same level again.
    level_unload();
    level_load_and_handle_ad(callback);
}

void GameplayManager::from_ui_callback_level_end_failure_try_again(const StatusCallback& callback) {
    // There is no unload here because callback_level_failed has already done it. When the current
    // level is past the pack's end, nothing is loaded and the callback is not called.
    if (_level_current < static_cast<int64_t>(_components->_levels_manager->level_get_amount(_game_mode)))
        level_load_and_handle_ad(callback);
}

// Unloads the finished level before the index moves on. In a pack of 20, finishing level 19 makes
// the index 20, which ends the game flow instead of loading.
void GameplayManager::callback_level_end_start_next() {
    level_unload();
    ++_level_current;
    if (_level_current >= static_cast<int64_t>(_components->_levels_manager->level_get_amount(_game_mode))) {
        _components->_ui_controller->game_ended_after_last_level();
        return;
    }
    UIController* ui = _components->_ui_controller;
    // The callback runs inside this call, before the new level is created, and needs only the
    // controller pointer, which is captured by value.
    level_load_and_handle_ad([ui](AdvertisementsController::ADSLoadingStatus status) {
        ui->callback_from_callback_level_end_start_next(status);
    });
}

void GameplayManager::from_ui_callback_from_game_to_menu() {
    // The level is deleted first, then the animations are reset; the mode and level index keep
    // their values for later requests.
    level_unload();
    _components->_animation_hub->animation_reset();
}

uint32_t GameplayManager::from_ui_callback_get_levels_amount(GameMode game_mode) const {
    return _components->_levels_manager->level_get_amount(game_mode);
}

void GameplayManager::from_ui_callback_difficulty_change(float difficulty_normalized) {
    difficulty_change(difficulty_normalized);
}

// Nothing in the game reports a failed level, so the failure window never opens.
void GameplayManager::callback_level_failed() {
    _components->_ui_controller->level_failed();
    level_unload();
}

void GameplayManager::callback_for_advertisement_started() {}

void GameplayManager::callback_for_advertisement_ended() {
    // The reward was stored in the advertisements controller before the episode began, as hint
    // approval does with get_hint; this callback reads it back to decide what the player receives.
    const auto reward = _components->_advertisements_controller->reward_type_after_ads();
    engine::log::info(engine::format_text(
        "callback_for_advertisement_ended, _components._advertisements_controller._reward_type_after_ads: {0}",
        reward_type_after_ads_name(reward)));
    switch (reward) {
        // Uses the mode and level held at the moment the advertisement ends, not values stored
        // when it began.
        case AdvertisementsController::RewardTypeAfterADS::play_level: level_load(_game_mode, _level_current); break;
        case AdvertisementsController::RewardTypeAfterADS::get_hint: _components->_levels_manager->hint(true); break;
    }
}

// Registered with the music controller at start-up as its song-started callback. It keeps the id
// and shows the song's name, led by a note sign, in the settings window.
void GameplayManager::music_callback_play(int song_id) {
    _music_last_song_id_playing = song_id;
    _components->_ui_controller_configurations->configurations_music_indication_update(
        "\u266B " + _components->_music_controller->external_songs_name(song_id));
}

// No commercial break ever comes before a level: the window moves straight on, then the level loads.
void GameplayManager::level_load_and_handle_ad(const StatusCallback& callback) {
    AdvertisementsController::ADSLoadingStatus status;
    status._loading_prospect._loading_necessity = AdvertisementsController::ADSLoadingNecessity::exemption;
    status._loading_prospect._loading_ability = AdvertisementsController::ADSLoadingAbility::able;
    status._playing_status = AdvertisementsController::ADSPlayingStatus::before;
    // An empty callback is skipped and the level still loads.
    if (callback) callback(status);
    level_load(_game_mode, _level_current);
}

// Level ids count from 0 while the label counts from 1, so id 0 is shown as 1. The label is set
// before the level is created.
void GameplayManager::level_load(GameMode game_mode, int level_id) {
    _components->_ui_controller_game->set_game_label_level_number_text(level_id + 1);
    _components->_levels_manager->level_create(game_mode, level_id);
}

void GameplayManager::level_unload() { _components->_levels_manager->level_delete_current(); }

void GameplayManager::difficulty_change(float difficulty_normalized) {
    // The false argument records the value without writing the file. Start-up also comes through
    // here with the value it has just read, so the saved data and the board receive the same
    // difficulty.
    _components->_persistent_data_controller->record_difficulty(difficulty_normalized, false);
    _components->_board_objects_control->difficulty_change(difficulty_normalized);
}
