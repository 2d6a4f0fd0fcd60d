#include "flow/hand_mover.hpp"

#include "engine/scene_object.hpp"

void HandMover::set_destination_and_move(engine::Transform*, std::array<float, 3>, float, bool, bool,
                                         std::function<void(int)>, int) {}

void HandMover::hide_hand() {
    hand_set_active(false);
    _is_visible = false;
}

void HandMover::immediate_stop() {
    _is_moving = false;
    _motion_state = MotionState::idle;
    hand_set_active(false);
    _is_visible = false;
}

void HandMover::hand_set_active(bool is_active) {
    if (_hand) _hand->set_active(is_active);
}
