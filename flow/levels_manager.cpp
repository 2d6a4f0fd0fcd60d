/*
 * Carries a level through its life: level_create builds the board and starts the clock,
 * on_frame_step runs the timed events and watches for a solution, and level_delete_current records
 * an unfinished game and clears up. The flag _level_current.is_level_completed decides who records
 * the end, so each game is recorded once, either on completion or on deletion. Holding the game
 * suspends the play clock and locks user control together, and unholding reverses both.
 */
#include "flow/levels_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/board_objects_control.hpp"
#include "engine/clock.hpp"
#include "flow/components.hpp"
#include "flow/hand_mover.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "save/persistent_data_controller.hpp"
#include "services/analytics_manager.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"

void LevelsManager::init() {
    _levels = {&_levels_01, &_levels_02, &_levels_03, &_levels_04, &_levels_05};
    // The counts are taken once here, so the level lists must be filled before init runs; later
    // additions would not be counted.
    for (int i = 0; i < game_modes_amount; ++i) _level_amount[i] = static_cast<uint32_t>(_levels[i]->size());

    if (_hand_mover) {
        _hand_mover->set_hand_idle_position({5.88f, -3.74f, 0.0f});
        _hand_mover->hand_positioning_duration(0.5f);
    }

    _scenarios_map.clear();
    // Maps a name to its position in _scenarios. When two scenarios share a name, the later one
    // wins.
    for (size_t i = 0; i < _scenarios.size(); ++i) _scenarios_map[_scenarios[i].name] = i;
    init_due_functions();

    board_objects_control->unique_seed_for_flavor_change(_unique_seed_for_flavor);
}

uint32_t LevelsManager::level_get_amount(GameMode game_mode) const {
    const int index = game_mode_index(game_mode);
    // An invalid mode has 0 levels, which also makes level_create refuse any id for it before
    // indexing _levels.
    return game_mode_is_valid(index) ? _level_amount[index] : 0;
}

bool LevelsManager::level_pack_is_loaded(GameMode game_mode) const {
    const int index = game_mode_index(game_mode);
    return game_mode_is_valid(index) && _level_packs_unavailable[static_cast<size_t>(index)].empty();
}

// Index 0 and anything outside 1 to 4 give the first list, so a caller that needs to detect a bad
// index must check it beforehand.
std::vector<LevelsManager::LevelData>& LevelsManager::get_levels_by_index(int index) {
    switch (index) {
        case 1: return _levels_02;
        case 2: return _levels_03;
        case 3: return _levels_04;
        case 4: return _levels_05;
        default: return _levels_01;
    }
}

void LevelsManager::level_create(GameMode game_mode, int level_id) {
    _item_last_sorting_layer = 1;
    // The id is checked before the mode is taken: a loaded level must keep the mode it is recorded under.
    if (level_id < 0 || static_cast<uint32_t>(level_id) >= level_get_amount(game_mode)) return;
    // Deletes the old level while _game_mode and _level_current_id still describe it, because its
    // analytics event and saved record are built from them.
    if (_is_there_level_loaded) level_delete_current();
    _game_mode = game_mode;

    _audio_effects->background_noise_play(true);
    _components->_analytics_manager->event_level_start(game_mode, level_id);
    _level_current_id = level_id;

    const LevelData& level = (*_levels[game_mode_index(game_mode)])[static_cast<size_t>(level_id)];
    board_objects_control->board_change(level.board_data);
    // Wrapping 32-bit arithmetic, done unsigned to stay defined.
    const uint32_t level_seed = static_cast<uint32_t>(level_id) * 5u + static_cast<uint32_t>(game_mode_index(game_mode)) * 50021u;
    // Level 3 of mode index 2 gets 15 + 100042 = 100057. Since 50021 leaves remainder 1 when
    // divided by 5, the five modes give seeds with different remainders, so levels of two modes do
    // not share a seed short of the 32-bit wrap.
    board_objects_control->unique_seed_for_level_change(static_cast<int32_t>(level_seed));
    board_objects_control->board_create(game_mode, level_id);

    _persistent_data_controller->record_game_started(game_mode, static_cast<uint32_t>(level_id));

    _components->_ui_controller->game_background_update();
    _game_background_animation_controller->animation_stop();
    _game_background_animation_controller->animation_start();

    _level_current.is_level_completed = false;
    effects_holder_create();

    _level_date_start = engine::clock().now();
    _play_time.start();

    if (_is_there_are_scenarios_at_start) {
        // The flag is first forced to the opposite state, because hold and unhold return at once
        // when it already matches. This way the panel, clock and lock are set whatever the
        // previous level left behind.
        _is_holding_game_for_animation = false;
        hold_game_for_animation(true);
    } else {
        _is_holding_game_for_animation = true;
        unhold_game_for_animation();
    }

    _level_touches_counter = 0;
    _level_hints_counter = 0;
    _components->_ui_controller_game->set_game_label_level_touches_text(0);

    // Set near the end, so until here the touch callback ignores touches and level_delete_current
    // has nothing to delete.
    _is_there_level_loaded = true;
    // The generation grows with each created level, so this routine gets a different number from
    // the one started for the level before.
    start_routine(time_updater(++_level_generation));
}

void LevelsManager::level_delete_current() {
    if (!_is_there_level_loaded) return;
    board_objects_control->board_clean();
    _game_background_animation_controller->animation_stop();

    // A completed level was already reported and recorded by completion_check; doing it again here
    // would count the game twice.
    if (!_level_current.is_level_completed) {
        _components->_analytics_manager->event_level_end(_game_mode, _level_current_id, false,
                                                         static_cast<float>(play_time_in_milliseconds()) / 1000.0f,
                                                         _level_touches_counter, _level_hints_counter);
        record_level_end(false);
    }

    // Stopping the hand skips its motion callback, so the event block is lifted here directly.
    if (_hand_mover && _hand_mover->_is_visible) {
        _level_event_execution_blocked = false;
        _hand_mover->immediate_stop();
    }
    if (_components->_ui_controller->_is_in_hint_now) _components->_ui_controller->hint_done();
    // A celebration still running belongs to this level: it ends here, without moving on.
    _animation_hub->animation_reset();

    release_level_event_queue();
    _solutions.clear();
    // Between levels the flag stays true, which keeps on_application_pause from touching the play
    // clock.
    _level_current.is_level_completed = true;
    effects_holder_destroy();

    // Cleared only after the record above has used the id.
    _level_current_id = _level_id_invalid;
    _is_there_level_loaded = false;
}

void LevelsManager::on_frame_step() {
    // Events run before the completion test, since completing the level releases the queue.
    level_event_queue_handler();
    if (_is_there_level_loaded && !_level_current.is_level_completed) completion_check();
}

void LevelsManager::completion_check() {
    if (!board_objects_control->_is_valid_solution || _level_current.is_level_completed) return;
    // Set before anything else so that the following frames, and a later level_delete_current, do
    // not report the same win again.
    _level_current.is_level_completed = true;
    if (_hand_mover) _hand_mover->immediate_stop();

    _components->_analytics_manager->event_level_end(_game_mode, _level_current_id, true,
                                                     static_cast<float>(play_time_in_milliseconds()) / 1000.0f,
                                                     _level_touches_counter, _level_hints_counter);
    record_level_end(true);
    level_completed_effect_start();
}

// Won or not, the stored metrics carry the real hints counter: a won game's hints are progress too.
void LevelsManager::record_level_end(bool is_won) {
    // Reads the current mode, id and counters, so it must be called before any of them is reset.
    PersistentDataController::LevelMetrics metrics;
    metrics._play_time_in_milliseconds = play_time_in_milliseconds();
    metrics._touches_amount = _level_touches_counter;
    metrics._hints_used = _level_hints_counter;
    metrics._date_start = _level_date_start;
    _persistent_data_controller->record_game_ended(_game_mode, static_cast<uint32_t>(_level_current_id), is_won, metrics);
}

void LevelsManager::level_completed_effect_start() {
    release_level_event_queue();
    _level_event_execution_blocked = false;
    // Passing false leaves the metrics panel as it is during the celebration, while the clock
    // stops and controls lock.
    hold_game_for_animation(false);
    _animation_hub->animation_board_completed();
}

// Whole milliseconds; a wall clock set back during the level gives 0, never a wrapped huge value.
uint32_t LevelsManager::play_time_in_milliseconds() const {
    const double ms = std::floor(_play_time.get().total_milliseconds());
    // Written as a negation so that a NaN also gives 0. The upper clamp below matters because
    // converting a double that is too large for the integer type is undefined.
    if (!(ms > 0.0)) return 0;
    return static_cast<uint32_t>(std::min(ms, static_cast<double>(std::numeric_limits<uint32_t>::max())));
}

LevelsManager::CurrentLevelData LevelsManager::get_current_level_data() const {
    CurrentLevelData data;
    data._game_mode = _game_mode;
    data._level_id = _level_current_id;
    data._play_time_in_milliseconds = play_time_in_milliseconds();
    data._touches_amount = _level_touches_counter;
    data._hints_used = 0;
    return data;
}

void LevelsManager::hold_game_for_animation(bool is_hide_game_panel) {
    // Holds are not counted: a second hold does nothing, and a single unhold releases the game.
    if (_is_holding_game_for_animation) return;
    if (is_hide_game_panel) _components->_ui_controller_game->game_panel_metrics_show(false);
    _play_time.suspend();
    _is_holding_game_for_animation = true;
    _components->_ui_controller->game_interface_user_control_lock(true);
}

void LevelsManager::unhold_game_for_animation() {
    if (!_is_holding_game_for_animation) return;
    _components->_ui_controller_game->game_panel_metrics_show(true);
    _play_time.proceed();
    _is_holding_game_for_animation = false;
    _components->_ui_controller->game_interface_user_control_lock(false);
}

void LevelsManager::from_item_touched_callback() {
    if (!_is_there_level_loaded) return;
    // The first move (or hint) of a level counts a second attempt.
    if (_level_touches_counter == 0 && _level_hints_counter == 0)
        _persistent_data_controller->record_game_started(_game_mode, static_cast<uint32_t>(_level_current_id));
    // Raised after the test above, which relies on both counters still being zero at the first
    // move.
    ++_level_touches_counter;
    _components->_ui_controller_game->set_game_label_level_touches_text(_level_touches_counter);
}

void LevelsManager::from_item_dragging_and_clear_inside(bool is_clear) {
    _components->_ui_controller_game->set_enabled_to_game_item_clear_image(is_clear);
}

void LevelsManager::all_items_control_and_pause(bool, bool, bool) {}

void LevelsManager::level_completed_freeze_all_items() {
    if (_hand_mover) _hand_mover->immediate_stop();
}

void LevelsManager::on_application_pause(bool is_paused) {
    // A finished level keeps its clock as it is, so returning to the application cannot add time
    // to it.
    if (_level_current.is_level_completed) return;
    // On return the clock stays suspended while an animation holds the game;
    // unhold_game_for_animation restarts it later, so the animation is not counted as play time.
    if (is_paused)
        _play_time.suspend();
    else if (!_is_holding_game_for_animation)
        _play_time.proceed();
}
