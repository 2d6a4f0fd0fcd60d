/*
 * Shows and hides the help window. Both button handlers first run the common button step if a
 * window manager is registered, and work without one; show_help_window skips that step.
 */
#include "ui/ui_controller_help.hpp"

#include "engine/scene_object.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_registry.hpp"

void UIControllerHelp::show_help_window() {
    if (_help_window) _help_window->set_active(true);
}

void UIControllerHelp::from_ui_show_help_window() {
    if (_components && _components->_ui_controller) _components->_ui_controller->buttons_common_start();
    show_help_window();
}

void UIControllerHelp::ui_button_help_ok() {
    if (_components && _components->_ui_controller) _components->_ui_controller->buttons_common_start();
    if (_help_window) _help_window->set_active(false);
}
