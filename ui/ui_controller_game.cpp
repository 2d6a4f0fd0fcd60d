/*
 * Turns button presses on the game window into calls on the window manager, the game flow,
 * analytics and the board, and puts the values handed to it into labels, colours and pop-ups. Each
 * button handler starts with buttons_common_start and reaches its targets through _components,
 * which must be set before the first press. A restart ends in a callback that moves the windows
 * on, while the menu and settings buttons switch windows themselves. Enabling or disabling the
 * component shows or hides the board.
 */
#include "ui/ui_controller_game.hpp"

#include "board/board_objects_control.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "ui/ui_registry.hpp"
#include "ui/gameplay_requests.hpp"
#include "presentation/level_flow.hpp"
#include "services/analytics_manager.hpp"
#include "ui/ui_controller.hpp"

namespace {
// Widgets are filled in by the scene builder; one left null is skipped, so a partly built window
// still works.
void set_object_active(engine::SceneObject* object, bool is_active) {
    if (object) object->set_active(is_active);
}
void set_label(engine::Text* label, std::string text) {
    if (label) label->set_text(std::move(text));
}
}  // namespace

// Minutes are not padded or rolled into hours: (0, 7) gives "7", (1, 5) gives "1:05" and (100, 0)
// gives "100:00".
std::string game_time_label_text(int minutes, int seconds) {
    if (minutes == 0) return std::to_string(seconds);
    std::string s = std::to_string(seconds);
    // The size test also keeps the unsigned subtraction from wrapping on longer text.
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return std::to_string(minutes) + ":" + s;
}

void UIControllerGame::set_game_label_level_number_text(int level_number) {
    set_label(_game_label_level_number_text, std::to_string(level_number));
}

void UIControllerGame::set_game_label_level_touches_text(uint32_t touches) {
    set_label(_game_label_level_touches_text, std::to_string(touches));
}

void UIControllerGame::set_game_label_level_time_text(int minutes, int seconds) {
    set_label(_game_label_level_time_text, game_time_label_text(minutes, seconds));
}

// Recolours only when showing, so the panel takes the current pack's colour each time it appears.
// A mode outside the valid range leaves the old colours and still shows the panel.
void UIControllerGame::game_panel_metrics_show(bool is_show) {
    if (is_show) {
        const int mode = game_mode_index(_components->gameplay_requests()->game_mode_get_current());
        if (game_mode_is_valid(mode)) {
            // Safe to index only after the validity check above, since the array has one entry per
            // game mode.
            const engine::Color c = _default_color_for_game_mode[static_cast<size_t>(mode)];
            for (engine::Text* label :
                 {_game_label_level_number_text, _game_label_level_touches_text, _game_label_level_time_text})
                if (label) label->set_color(c);
            for (engine::Image* icon : _game_metrics_icons) {
                if (!icon) continue;
                // Icons take the pack's red, green and blue but keep their own alpha, so a bar
                // built at 0.9 stays slightly transparent; labels take the whole colour.
                const engine::Color own = icon->color();
                icon->set_color({c.r, c.g, c.b, own.a});
            }
        }
    }
    set_object_active(_game_panel_metrics, is_show);
}

void UIControllerGame::set_enabled_to_game_item_clear_image(bool is_enabled) {
    if (_game_item_clear_image) _game_item_clear_image->set_enabled(is_enabled);
}

void UIControllerGame::show_hint_commercial_approval(bool is_show) { set_object_active(_game_popup_hint_approval, is_show); }

void UIControllerGame::show_hint_commercial_warning(bool is_show) { set_object_active(_game_popup_hint_warning, is_show); }

// The hint button stays usable under the lock: a hint is how a stuck player gets going again.
void UIControllerGame::game_user_control_change(bool is_lock) {
    // The pop-ups' answer buttons are not in this list either, so an open pop-up can still be
    // answered under the lock.
    for (engine::Button* button : {_game_menu_button, _game_restart_button, _game_configurations_button,
                                   _game_next_button, _game_drawer_add, _game_drawer_remove, _game_help})
        if (button) button->set_interactable(!is_lock);
}

void UIControllerGame::button_game_menu() {
    _components->_ui_controller->buttons_common_start();
    // The flow is told before the windows change, so its handling of the exit starts while the
    // game window is still the current one.
    _components->gameplay_requests()->from_ui_callback_from_game_to_menu();
    _components->_ui_controller->windows_transition(UIWindowName::game, UIWindowName::main);
}

void UIControllerGame::button_game_restart() {
    _components->_ui_controller->buttons_common_start();
    _components->_analytics_manager->event_restart();
    // The lambda holds a plain this, so the component must still exist when the flow reports the
    // status.
    _components->gameplay_requests()->from_ui_callback_restart_level(
        [this](AdvertisementsController::ADSLoadingStatus status) { callback_from_button_game_restart(status); });
}

void UIControllerGame::callback_from_button_game_restart(AdvertisementsController::ADSLoadingStatus status) {
    _components->_ui_controller->game_background_update();
    // Source and target are both the game window, because a restart stays in it; the status
    // decides how the transition goes.
    _components->_ui_controller->windows_transitions_according_ads_loading_status(status, UIWindowName::game,
                                                                                  UIWindowName::game);
}

void UIControllerGame::button_game_configurations() {
    _components->_ui_controller->buttons_common_start();
    _components->_ui_controller->windows_transition(UIWindowName::game, UIWindowName::configurations);
}

// No hint while the level is won or held for its celebration: the hint's end would hand the game
// controls back in the middle of the celebration, and the level could then be left twice.
void UIControllerGame::button_game_hint() {
    _components->_ui_controller->buttons_common_start();
    const LevelFlow& levels = *_components->level_flow();
    // Leaves before the flag, the analytics event and the request, so a refused press changes none
    // of them.
    if (levels.is_level_completed() || levels.is_holding_game_for_animation()) return;
    // Set before the request, so anything the request runs at once already sees a hint in
    // progress.
    _components->_ui_controller->_is_in_hint_now = true;
    _components->_analytics_manager->event_hint(AnalyticsManager::EventHint::HintPressed);
    _components->gameplay_requests()->from_ui_hint_requested();
}

void UIControllerGame::button_game_hint_approval_yes() {
    _components->_ui_controller->buttons_common_start();
    _components->_analytics_manager->event_hint(AnalyticsManager::EventHint::HintYes);
    // Hidden before the answer is passed on, so the pop-up is gone whatever the flow shows in
    // response.
    show_hint_commercial_approval(false);
    _components->gameplay_requests()->from_ui_hint_commercial_approval(true);
}

void UIControllerGame::button_game_hint_approval_no() {
    _components->_ui_controller->buttons_common_start();
    _components->_analytics_manager->event_hint(AnalyticsManager::EventHint::HintNo);
    show_hint_commercial_approval(false);
    _components->gameplay_requests()->from_ui_hint_commercial_approval(false);
}

void UIControllerGame::button_game_hint_warning_ok() {
    _components->_ui_controller->buttons_common_start();
    show_hint_commercial_warning(false);
}

void UIControllerGame::button_game_next() {
    _components->_ui_controller->buttons_common_start();
    _components->gameplay_requests()->callback_level_end_start_next();
}

void UIControllerGame::button_game_drawer_add() {
    _components->_ui_controller->buttons_common_start();
    _components->_board_objects_control->toss_new_tile_selective();
}

// Only opens the confirmation; the board is touched in button_game_drawer_remove_yes, and the "no"
// answer just closes the pop-up.
void UIControllerGame::button_game_drawer_remove() {
    _components->_ui_controller->buttons_common_start();
    set_object_active(_game_popup_confirm_tile_remove, true);
}

void UIControllerGame::button_game_drawer_remove_yes() {
    _components->_ui_controller->buttons_common_start();
    set_object_active(_game_popup_confirm_tile_remove, false);
    _components->_board_objects_control->remove_tile_selective();
}

void UIControllerGame::button_game_drawer_remove_no() {
    _components->_ui_controller->buttons_common_start();
    set_object_active(_game_popup_confirm_tile_remove, false);
}

void UIControllerGame::on_enable() { board_show(true); }
void UIControllerGame::on_disable() { board_show(false); }

// The window also closes while the scene is torn down, when the board may already be gone.
void UIControllerGame::board_show(bool is_show) {
    // _components stays null until build_game_window sets it, and the board entry can be null too;
    // in either case the call does nothing.
    BoardObjectsControl* board = _components ? _components->_board_objects_control : nullptr;
    if (board && board->is_alive()) board->board_show(is_show);
}
