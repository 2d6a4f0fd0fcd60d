#pragma once
// The playback speed of the menu's animated background: 1 while the background is shown, 0 while
// it is hidden. Whatever animates that background reads it.
#include "engine/component.hpp"

class BackgroundAnimator : public engine::Component {
public:
    float speed() const { return _speed; }
    void set_speed(float speed) { _speed = speed; }

private:
    float _speed = 0.0f;
};
