/*
 * Handles the main menu's buttons, slider and texts. The levels, settings and achievements buttons
 * change the window themselves through the UIController. The pack buttons go through
 * start_playing, which only sends a request with a callback; the window changes when that callback
 * receives its status. The methods that write to widgets check them for null first, so a widget
 * the scene has not set is simply skipped.
 */
#include "ui/ui_control_main.hpp"

#include "engine/random.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "ui/ui_registry.hpp"
#include "ui/gameplay_requests.hpp"
#include "ui/promotional_board.hpp"
#include "ui/ui_control_levels.hpp"
#include "ui/ui_controller.hpp"

// The number of texts has to match news_message_count, now 22. One more would not compile; one
// fewer would compile and leave an empty text in the array that could be drawn as news.
UIControlMain::UIControlMain()
    : _news_message{"0% sugar!",
                    "100% digital!",
                    "97% bug free!",
                    "75% less ads!",
                    "Also try Cobrantle!",
                    "Also try Ostrelle!",
                    "Also try Brisquet!",
                    "Also try Pennyfold!",
                    "The cake is real!",
                    "No lute boxes!",
                    "Awesome!",
                    "Bring it on!",
                    "Casual gaming!",
                    "Check it out!",
                    "D\u00e9j\u00e0 vu!",
                    "20,325 lines of code!",
                    "Limited edition!",
                    "3D included!",
                    "No circles!",
                    "Best numbers!",
                    "No jams!",
                    "Smooth as butter!"} {}

void UIControlMain::button_main_levels() {
    UIRegistry& c = *_components;
    c._ui_controller->buttons_common_start();
    // The list is filled before its window opens, and true forces the fill even for the pack
    // already listed, so scores won since the last visit show up.
    c._ui_control_levels->init_levels_content(true, c.gameplay_requests()->from_ui_callback_get_last_game_mode());
    c._ui_controller->windows_transition(UIWindowName::main, UIWindowName::levels);
}

void UIControlMain::button_main_configurations() {
    _components->_ui_controller->buttons_common_start();
    _components->_ui_controller->windows_transition(UIWindowName::main, UIWindowName::configurations);
}

void UIControlMain::button_main_achievements() {
    _components->_ui_controller->buttons_common_start();
    _components->_ui_controller->windows_transition(UIWindowName::main, UIWindowName::achievements);
}

void UIControlMain::button_main_select_level_for_dorrimac(int level) {
    _components->_ui_controller->buttons_common_start();
    start_playing(game_mode_index(GameMode::OmbrevaneOne), level);
}

void UIControlMain::button_main_select_level_for_vextrel(int game_mode) {
    _components->_ui_controller->buttons_common_start();
    // Sends level 0 whichever pack was chosen.
    start_playing(game_mode, 0);
}

void UIControlMain::start_playing(int game_mode, int level) {
    UIController* ui = _components->_ui_controller;
    // The callback captures the controller's pointer instead of this, so it depends on the
    // UIController being alive, not on this component.
    _components->gameplay_requests()->from_ui_callback_start_playing(
        [ui](AdvertisementsController::ADSLoadingStatus status) { ui->callback_from_main_game_mode_button(status); },
        game_mode, level);
}

void UIControlMain::slider_main_difficulty_change_from_ui(float difficulty_normalized) {
    _components->gameplay_requests()->from_ui_callback_difficulty_change(difficulty_normalized);
}

void UIControlMain::slider_main_difficulty_update(float new_value) {
    // Showing the saved value is no change by the player: the slider's handler is not run.
    if (_slider_difficulty != nullptr) _slider_difficulty->set_value_without_notify(new_value);
}

void UIControlMain::update_news_message() {
    const auto index = static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(news_message_count)));
    if (_news_message_on_main_window != nullptr) _news_message_on_main_window->set_text(_news_message[index]);
}

void UIControlMain::update_promotional_message() {
    if (_promotional_board != nullptr) _promotional_board->show(true);
}

void UIControlMain::pack_button_unavailable(int game_mode, const std::string& reason) {
    // The array has five places, so numbers from 0 to 4 pass and any other is ignored.
    if (game_mode < 0 || game_mode >= static_cast<int>(_pack_buttons.size())) return;
    const PackButton& pack = _pack_buttons[static_cast<size_t>(game_mode)];
    if (pack.button != nullptr) pack.button->set_interactable(false);
    if (pack.caption != nullptr) {
        // The reason is added to the text already there: "Pack" with the reason "no levels"
        // becomes "Pack: no levels". A second call for the same pack would add another reason
        // behind the first, so call it once per pack.
        pack.caption->set_text(pack.caption->text() + ": " + reason);
        pack.caption->set_font_size(48);
    }
}
