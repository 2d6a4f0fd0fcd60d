#pragma once
// The scrolling game backgrounds. Until they are built there is no background to animate.

#include "engine/component.hpp"

class PresentationRegistry;

class GameBackgroundAnimationController : public engine::Component {
public:
    PresentationRegistry* _components = nullptr;

    void animation_start();
    void animation_stop();
};
