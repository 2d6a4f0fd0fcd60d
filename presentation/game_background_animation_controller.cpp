#include "presentation/game_background_animation_controller.hpp"

void GameBackgroundAnimationController::animation_start() {}
void GameBackgroundAnimationController::animation_stop() {}
