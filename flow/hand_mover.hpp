#pragma once
// The demonstration hand. The level flow only stops and hides it; its motions come with the
// demonstration scenarios, which no level uses yet.
#include <array>
#include <functional>

#include "engine/component.hpp"

namespace engine {
class Transform;
}

class HandMover : public engine::Component {
public:
    enum class MotionState { idle = 0, positioning_hand = 1, moving_the_object = 2 };

    engine::SceneObject* _hand = nullptr;  // the hand picture (scene)
    bool _is_visible = false;              // written only here

    void set_hand_idle_position(std::array<float, 3> position) { _hand_idle_position = position; }
    void hand_positioning_duration(float seconds) { _hand_positioning_duration = seconds; }
    // Walks the hand to the object and drags it to the destination, then calls back with the id.
    // The motions come with the demonstration content: until then nothing moves and no call comes.
    void set_destination_and_move(engine::Transform* object_transform, std::array<float, 3> destination,
                                  float motion_duration, bool hand_start_from_current_position,
                                  bool hide_hand_at_the_end, std::function<void(int)> callback_motion_done,
                                  int move_object_id);
    void hide_hand();
    void immediate_stop();
    bool is_moving() const { return _is_moving; }

private:
    void hand_set_active(bool is_active);

    bool _is_moving = false;
    MotionState _motion_state = MotionState::idle;
    std::array<float, 3> _hand_idle_position{0.0f, 0.0f, 0.0f};
    float _hand_positioning_duration = 0.0f;
};
