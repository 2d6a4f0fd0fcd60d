/*
 * Stores up to three pointer callbacks and calls the matching one when its event arrives.
 */
#include "board/mouse_events_controller.hpp"

void MouseEventsController::init_mouse_events(std::function<void()> on_mouse_down, std::function<void()> on_mouse_up,
                                              std::function<void()> on_mouse_exit) {
    // Each callback is replaced independently. The flag is set only with a non-empty function,
    // because calling an empty std::function throws.
    if (on_mouse_down) _onMouseDown = std::move(on_mouse_down), _is_set_onMouseDown = true;
    if (on_mouse_up) _onMouseUp = std::move(on_mouse_up), _is_set_onMouseUp = true;
    if (on_mouse_exit) _onMouseExit = std::move(on_mouse_exit), _is_set_onMouseExit = true;
}

void MouseEventsController::on_pointer_press() {
    if (_is_set_onMouseDown) _onMouseDown();
}

void MouseEventsController::on_pointer_release() {
    if (_is_set_onMouseUp) _onMouseUp();
}

void MouseEventsController::on_pointer_exit() {
    if (_is_set_onMouseExit) _onMouseExit();
}
