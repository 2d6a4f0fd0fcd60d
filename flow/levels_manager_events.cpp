// The level's timed-event queue, the authored scenarios that fill it, and the hints that use it.
#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "flow/components.hpp"
#include "flow/levels_manager.hpp"
#include "save/persistent_data_controller.hpp"
#include "ui/ui_controller.hpp"

// Kinds 7 to 9 belong to the item levels, which this game does not have: they have no handler and
// are dropped when due.
void LevelsManager::init_due_functions() {
    // The table is indexed by the numeric value of the kind. A null entry makes the handler drop
    // the event, which is also what happens to all kinds until this method has run. Sound and
    // custom effects do have handlers, but empty ones.
    _due_functions.fill(nullptr);
    auto set = [this](DueFunctionKind kind, DueFunction handler) { _due_functions[static_cast<size_t>(kind)] = handler; };
    set(DueFunctionKind::hand_move, &LevelsManager::event_execution_hand_move);
    set(DueFunctionKind::hand_hide, &LevelsManager::event_hide_hand);
    set(DueFunctionKind::text_bubble, &LevelsManager::event_show_text);
    set(DueFunctionKind::release_control_and_unpause_all_items_and_hint_done_ui, &LevelsManager::event_hint_done);
    set(DueFunctionKind::place_object, &LevelsManager::event_place_object);
    set(DueFunctionKind::hint, &LevelsManager::event_hint);
    set(DueFunctionKind::ui_control, &LevelsManager::event_ui_control);
    set(DueFunctionKind::hand_demonstration, &LevelsManager::event_execution_hand_demonstration);
    set(DueFunctionKind::animation, &LevelsManager::event_animation);
    set(DueFunctionKind::play_sound, &LevelsManager::event_play_sound);
    set(DueFunctionKind::particle_effect, &LevelsManager::event_particle_effect);
    set(DueFunctionKind::custom_effect, &LevelsManager::event_custom_effect);
}

void LevelsManager::level_event_queue_add(const TimedEvent& event) {
    // Finds the place in the queue by due time. At 10 seconds of play, a relative event of 2 looks
    // for its place as 12: it passes entries of 3 and 12 and goes in front of one of 20. The
    // strict comparison puts equal times behind each other in the order they were added. What
    // later additions and the handler compare is the stored value, here still 2.
    float due = event.timed_transform.due_seconds;
    if (event.timed_transform.due_type == DueType::relative)
        due += static_cast<float>(_play_time.get().total_seconds());
    // The offset only places the event; it is stored as given.
    auto at = std::find_if(_level_event_queue.begin(), _level_event_queue.end(),
                           [due](const TimedEvent& queued) { return queued.timed_transform.due_seconds > due; });
    _level_event_queue.insert(at, event);
}

void LevelsManager::level_event_queue_handler() {
    // The level is tested again on each pass because a handler may end it. The loop runs until the
    // front event is not yet due, so several events can run in one call.
    while (_is_there_level_loaded) {
        if (_level_event_queue.empty() || _level_event_execution_blocked) return;
        // Only the front is examined: an event further back waits for those before it, whatever
        // its own time is.
        if (_play_time.get().total_seconds() < static_cast<double>(_level_event_queue.front().timed_transform.due_seconds))
            return;
        // Copied and removed before the handler runs. A handler such as event_hint adds events,
        // which can land at the front; removing the front afterwards could then take the wrong one
        // and would destroy the event the handler is reading.
        const TimedEvent event = _level_event_queue.front();
        _level_event_queue.pop_front();
        if (!event.timed_transform.is_due_function) continue;
        const int kind = static_cast<int>(event.timed_transform.due_function_kind);
        // A value outside the enumeration would index past the table, so the event is dropped like
        // one without a function.
        if (kind < 0 || kind >= static_cast<int>(DueFunctionKind::FUNCTIONS_AMOUNT)) continue;
        if (DueFunction handler = _due_functions[static_cast<size_t>(kind)]) (this->*handler)(event);
    }
}

void LevelsManager::init_level_scenarios() {
    // The level's effects holder has to exist by now as well: without it scenario_body_copy gives
    // empty handles, and the events are queued with nothing to show.
    if (!_is_there_level_loaded) return;
    const LevelData& level = (*_levels[game_mode_index(_game_mode)])[static_cast<size_t>(_level_current_id)];
    for (const std::string& name : level.scenarios) scenario_load_to_event_loop(name);
}

// An unknown name is an authoring fault: it is logged and the level goes on without the scenario.
bool LevelsManager::scenario_load_to_event_loop(const std::string& scenario_name) {
    const auto found = _scenarios_map.find(scenario_name);
    if (found == _scenarios_map.end()) {
        engine::log::error("init_level_scenarios, scenario: \"" + scenario_name + "\" does not exist in scenarios.");
        return false;
    }
    for (const TimedBody& timed_body : _scenarios[found->second].timed_body) {
        // One copy serves all transforms of this timed body, so successive events move, show or
        // hide the same object. It starts inactive and stays so until an event shows it.
        engine::Handle<engine::SceneObject> body = scenario_body_copy(timed_body.movable_body);
        for (const TimedTransform& timed_transform : timed_body.timed_transforms) {
            level_event_queue_add(TimedEvent{body, timed_transform, 0});
            // Tests the authored number alone, whether absolute or relative: 0.5 raises the flag,
            // 1.0 does not. It is never lowered here.
            if (timed_transform.due_seconds < 1.0f) _is_there_are_scenarios_at_start = true;
        }
    }
    return true;
}

void LevelsManager::add_motion_event(int item_to_move_id, float motion_duration, bool hide_hand_at_the_end,
                                     bool hand_start_from_current_position, const TimedTransform& timed_transform) {
    TimedEvent event;
    event.timed_transform = timed_transform;
    // The fields are filled by position, and the two flags stand in the opposite order to this
    // method's parameters. Both are bool, so a swap would compile unnoticed.
    event.timed_transform.due_arguments.hand_motion = {motion_duration, hand_start_from_current_position,
                                                       hide_hand_at_the_end};
    event.timed_transform.is_due_function = true;
    event.timed_transform.due_function_kind = DueFunctionKind::hand_move;
    // Replaces whatever timing the caller's transform carried. Relative zero means now: at 8
    // seconds of play the motion goes behind entries up to 8 and ahead of one at 9.
    event.timed_transform.due_seconds = 0.0f;
    event.timed_transform.due_type = DueType::relative;
    event.body_id = item_to_move_id;
    level_event_queue_add(event);
}

bool LevelsManager::is_item_close_enough_to_destination(const std::array<float, 3>& position,
                                                        const std::array<float, 3>& scale,
                                                        const std::array<float, 3>& rotation,
                                                        const BasicTransform& destination) {
    // Depth is ignored, and the limits are exclusive. Position offsets of 0.0003 and 0.0004 give a
    // distance of 0.0005, which passes; 0.003 and 0.004 give 0.005, which does not.
    const auto planar = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::hypot(a[0] - b[0], a[1] - b[1]);
    };
    return planar(position, destination.position) < 0.001f && planar(scale, destination.scale) < 0.01f &&
           std::abs(rotation[2] - destination.angle) < 1.0f;
}

void LevelsManager::before_hint(bool is_need_to_lock_and_unlock_items_and_ui) {
    // A caller that locks with true has to pass true to after_hint as well, since false leaves the
    // controls untouched there.
    if (is_need_to_lock_and_unlock_items_and_ui) _components->_ui_controller->game_interface_user_control_lock(true);
}

void LevelsManager::after_hint(bool is_need_to_lock_and_unlock_items_and_ui) {
    if (is_need_to_lock_and_unlock_items_and_ui) _components->_ui_controller->game_interface_user_control_lock(false);
}

// Nothing is drawn on the board: the hint is counted, the hand is put away and, at the next frame,
// the controls come back.
void LevelsManager::hint(bool is_need_to_lock_and_unlock_items_and_ui) {
    if (!_is_there_level_loaded) return;  // nothing to count it for, nor a score to record it in
    // A hint taken as the first action counts a play attempt, as a first move does.
    if (_level_touches_counter == 0 && _level_hints_counter == 0)
        _persistent_data_controller->record_game_started(_game_mode, static_cast<uint32_t>(_level_current_id));
    // Raised only after the test above, which must still see zero for the first action. A second
    // hint finds 1 and records no further attempt.
    ++_level_hints_counter;

    TimedEvent hide;
    hide.timed_transform.is_due_function = true;
    hide.timed_transform.due_function_kind = DueFunctionKind::hand_hide;
    hide.timed_transform.due_type = DueType::absolute;
    level_event_queue_add(hide);
    if (is_need_to_lock_and_unlock_items_and_ui) {
        // The copy keeps the same due seconds, but being relative it is placed with the play time
        // added. With equal times going behind, it always lands after the hide event, so the hand
        // is put away before the hint is reported done.
        TimedEvent done = hide;
        done.timed_transform.due_function_kind = DueFunctionKind::release_control_and_unpause_all_items_and_hint_done_ui;
        done.timed_transform.due_type = DueType::relative;
        level_event_queue_add(done);
    }
}
