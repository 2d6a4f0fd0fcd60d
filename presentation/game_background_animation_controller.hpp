#pragma once
// Keeps at most one background composition alive: a start makes one, drawn at random from the
// templates, under the holder; a stop ends and destroys it. Every new level stops and starts it, so
// each level gets a newly drawn composition (following the seed the level's picture choice set).
#include <vector>

#include "engine/component.hpp"

namespace engine {
class SceneObject;
}
class PresentationRegistry;
class GameBackgroundAnimation;

class GameBackgroundAnimationController : public engine::Component {
public:
    PresentationRegistry* _components = nullptr;
    engine::SceneObject* _animation_holder = nullptr;
    std::vector<const engine::SceneObject*> _animations_templates;
    engine::SceneObject* _animation_current_game_object = nullptr;
    GameBackgroundAnimation* _animation_current_control = nullptr;
    int _animation_index = -1;

    void animation_start();
    void animation_stop();
};
