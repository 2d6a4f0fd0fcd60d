#pragma once
// Relays the pointer events of its object's collider to callbacks given once (an empty callback
// leaves the earlier one in place); with no callback set an event does nothing.
#include <functional>

#include "engine/component.hpp"
#include "engine/pointer.hpp"

class MouseEventsController : public engine::Cloneable<MouseEventsController>, public engine::PointerHandler {
public:
    void init_mouse_events(std::function<void()> on_mouse_down, std::function<void()> on_mouse_up,
                           std::function<void()> on_mouse_exit);

    void on_pointer_press() override;
    void on_pointer_release() override;
    void on_pointer_exit() override;

    std::function<void()> _onMouseDown;
    std::function<void()> _onMouseUp;
    std::function<void()> _onMouseExit;
    bool _is_set_onMouseDown = false;
    bool _is_set_onMouseUp = false;
    bool _is_set_onMouseExit = false;
};
