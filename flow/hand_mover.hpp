#pragma once
// The demonstration hand: walks a hand picture to an object, then drags the object (or moves alone)
// to a destination, and reports the end through a callback with an object id. The timed events
// start its motions; the level flow hides or stops it. Positions are local positions.
#include <array>
#include <functional>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class HandMover : public engine::Component {
public:
    enum class MotionState { idle = 0, positioning_hand = 1, moving_the_object = 2 };

    bool _is_moving = false;
    engine::Vector3 _destination_object;
    engine::Vector3 _destination_hand;
    float _motion_duration = 0.0f;
    float _hand_positioning_duration = 0.0f;
    // The object whose transform is dragged, checked at every use: it may go with a deleted level
    // while the motion runs on.
    engine::Handle<engine::SceneObject> _object_transform;
    bool _is_there_other_transform = false;
    engine::SceneObject* _hand = nullptr;  // the hand picture (scene)
    engine::Transform* _hand_transform = nullptr;
    std::function<void(int)> _callback_motion_done;
    engine::Vector3 _hand_idle_position;
    float _speed = 0.0f;
    float _speed_minimum = 6.5f;
    bool _hand_start_from_current_position = false;
    bool _hide_hand_at_the_end = false;
    int _move_object_id = 0;
    bool _is_visible = false;  // written only here
    MotionState _motion_state = MotionState::idle;

    void on_scene_start() override;
    void on_frame_step() override;

    void set_destination_and_move(engine::Transform* object_transform, engine::Vector3 destination, float motion_duration,
                                  bool hand_start_from_current_position, bool hide_hand_at_the_end,
                                  std::function<void(int)> callback_motion_done, int move_object_id);
    void set_hand_idle_position(std::array<float, 3> position) { _hand_idle_position = {position[0], position[1], position[2]}; }
    void hand_positioning_duration(float seconds) { _hand_positioning_duration = seconds; }
    void hide_hand();
    void immediate_stop();
    bool is_moving() const { return _is_moving; }
    static bool is_close_enough(engine::Vector3 a, engine::Vector3 b, float threshold);
    static bool is_close_enough(engine::Vector3 a, engine::Vector3 b) { return is_close_enough(a, b, 0.001f); }

private:
    void hand_set_active(bool is_active);
    // One frame's straight move of the hand towards the leg's target, never past it.
    void step_hand();
    float leg_speed(float duration) const;
    // The dragged object's transform while it lives; none for a hand alone or a destroyed object.
    engine::Transform* dragged_transform() const;
};
