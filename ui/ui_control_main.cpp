#include "ui/ui_control_main.hpp"

void UIControlMain::slider_main_difficulty_update(float) {}
