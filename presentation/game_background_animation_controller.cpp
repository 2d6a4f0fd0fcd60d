/*
 * Shows one randomly chosen background at a time: starting clones a template under the holder and
 * runs its animation, and stopping undoes both. The current object's pointer marks the running
 * state, so repeated starts or stops do nothing.
 */
#include "presentation/game_background_animation_controller.hpp"

#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "presentation/game_background_animation.hpp"

void GameBackgroundAnimationController::animation_start() {
    if (_animation_current_game_object) return;
    // No composition authored: nothing to show.
    if (_animations_templates.empty()) return;
    // The result is used directly as an index, so the upper bound has to be exclusive.
    _animation_index = engine::random::range(0, static_cast<int32_t>(_animations_templates.size()));
    const engine::SceneObject* chosen = _animations_templates[static_cast<size_t>(_animation_index)];
    if (!chosen) return;
    _animation_current_game_object = &scene().instantiate(*chosen, _animation_holder);
    _animation_current_control = _animation_current_game_object->get_component<GameBackgroundAnimation>();
    if (!_animation_current_control) return;
    // Set before the start, which reads the main camera through it to scale the layers.
    _animation_current_control->_components = _components;
    _animation_current_control->animation_start();
}

void GameBackgroundAnimationController::animation_stop() {
    if (!_animation_current_game_object) return;
    // The animation stops while its object still exists, because it has to reach its copies and
    // holders.
    if (_animation_current_control) _animation_current_control->animation_stop();
    _animation_current_game_object->destroy();
    _animation_current_game_object = nullptr;
    _animation_current_control = nullptr;
}
