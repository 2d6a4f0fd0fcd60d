#pragma once
// The level-won celebration. Until it is built there is nothing to watch: a completed board hands
// back to the flow on the next frame, so play goes straight on to the next level.
#include <functional>
#include "engine/component.hpp"

class Components;

class AnimationHub : public engine::Component {
public:
    Components* _components = nullptr;

    void set_callback_level_end_start_next(std::function<void()> callback);
    void animation_board_completed();
    void animation_reset();

private:
    std::function<void()> _callback_level_end_start_next;
};
