#include "ui/ui_controller.hpp"

void UIController::init() {}
void UIController::game_background_update() {}
void UIController::game_interface_user_control_lock(bool) {}
void UIController::hint_done() { _is_in_hint_now = false; }
void UIController::game_ended_after_last_level() {}
void UIController::level_failed() {}
void UIController::callback_from_callback_level_end_start_next(AdvertisementsController::ADSLoadingStatus) {}
