/*
 * Runs the demonstration hand as a state machine that advances at most one state per frame.
 * set_destination_and_move only stores the request; on_frame_step then places and shows the hand,
 * walks it to the object, and drags the object to the destination. Both walking legs share
 * _destination_hand and _speed, which are set just before a leg begins and used by step_hand on
 * each of its frames. The hand's own z is kept throughout.
 */
#include "flow/hand_mover.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

void HandMover::on_scene_start() {
    if (_hand) _hand_transform = &_hand->transform();
}

void HandMover::set_destination_and_move(engine::Transform* object_transform, engine::Vector3 destination,
                                         float motion_duration, bool hand_start_from_current_position,
                                         bool hide_hand_at_the_end, std::function<void(int)> callback_motion_done,
                                         int move_object_id) {
    // A request made during a motion is dropped whole: the running motion keeps its own
    // destination and callback, and the new callback is not stored.
    if (_is_moving) {
        engine::log::error("HandMover, set_destination_and_move, trying to move object while previous motion hasn't completed.");
        return;
    }
    _object_transform = engine::Handle<engine::SceneObject>(object_transform ? &object_transform->object() : nullptr);
    _is_there_other_transform = object_transform != nullptr;
    _destination_object = destination;
    _motion_duration = motion_duration;
    _hand_start_from_current_position = hand_start_from_current_position;
    _hide_hand_at_the_end = hide_hand_at_the_end;
    _callback_motion_done = std::move(callback_motion_done);
    _move_object_id = move_object_id;
    _motion_state = MotionState::idle;
    _is_moving = true;
}

bool HandMover::is_close_enough(engine::Vector3 a, engine::Vector3 b, float threshold) {
    return std::hypot(a.x - b.x, a.y - b.y) < threshold;
}

float HandMover::leg_speed(float duration) const {
    const float distance = engine::Vector3::distance(_hand_transform->local_position(), _destination_hand);
    // A zero duration means "at once": the leg takes one frame.
    const float nominal = duration > 0.0f ? distance / duration : std::numeric_limits<float>::max();
    // Needs _destination_hand set first. A leg of 3 units in 0.5 s would need speed 6, so the
    // default minimum of 6.5 wins and the leg ends early.
    return std::max(_speed_minimum, nominal);
}

void HandMover::step_hand() {
    const float step = _speed * static_cast<float>(engine::clock().frame_delta());
    _hand_transform->set_local_position(engine::Vector3::move_towards(_hand_transform->local_position(), _destination_hand, step));
}

void HandMover::on_frame_step() {
    if (!_is_moving || !_hand_transform) return;
    switch (_motion_state) {
        case MotionState::idle: {
            if (!_hand_start_from_current_position) _hand_transform->set_local_position(_hand_idle_position);
            _is_visible = true;
            hand_set_active(true);
            if (engine::Transform* dragged = dragged_transform()) {
                const engine::Vector3 object = dragged->local_position();
                _destination_hand = {object.x, object.y, _hand_transform->local_position().z};
            }
            _speed = leg_speed(_hand_positioning_duration);
            _motion_state = MotionState::positioning_hand;
            break;
        }
        case MotionState::positioning_hand:
            if (is_close_enough(_hand_transform->local_position(), _destination_hand)) {
                _destination_hand = {_destination_object.x, _destination_object.y, _hand_transform->local_position().z};
                _speed = leg_speed(_motion_duration);
                _motion_state = MotionState::moving_the_object;
            } else {
                step_hand();
            }
            break;
        case MotionState::moving_the_object:
            if (is_close_enough(_hand_transform->local_position(), _destination_hand)) {
                if (_hide_hand_at_the_end) {
                    hand_set_active(false);
                    _is_visible = false;
                }
                // Cleared before the callback runs, so is_moving() is already false inside it.
                _is_moving = false;
                _motion_state = MotionState::idle;
                if (_callback_motion_done) _callback_motion_done(_move_object_id);
            } else {
                // The hand steps first and the object then copies its position, so the object is
                // on the target before the next frame detects the arrival.
                step_hand();
                if (engine::Transform* dragged = dragged_transform())
                    dragged->set_local_position(_hand_transform->local_position());
            }
            break;
    }
}

engine::Transform* HandMover::dragged_transform() const {
    engine::SceneObject* dragged = _is_there_other_transform ? _object_transform.get() : nullptr;
    return dragged ? &dragged->transform() : nullptr;
}

void HandMover::hide_hand() {
    // Hides the picture only; a motion under way carries on and still reports its end.
    hand_set_active(false);
    _is_visible = false;
}

void HandMover::immediate_stop() {
    // Ends the motion where it stands: the object is not carried on to the destination and the
    // callback is not called.
    _is_moving = false;
    _motion_state = MotionState::idle;
    hand_set_active(false);
    _is_visible = false;
}

void HandMover::hand_set_active(bool is_active) {
    if (_hand) _hand->set_active(is_active);
}
