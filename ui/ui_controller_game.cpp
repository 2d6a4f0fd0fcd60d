#include "ui/ui_controller_game.hpp"

void UIControllerGame::set_game_label_level_number_text(int) {}
void UIControllerGame::set_game_label_level_touches_text(uint32_t) {}
void UIControllerGame::set_game_label_level_time_text(int, int) {}
void UIControllerGame::game_panel_metrics_show(bool) {}
void UIControllerGame::set_enabled_to_game_item_clear_image(bool) {}
