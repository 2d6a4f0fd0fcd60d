/*
 * Each press flips the stored flag, even with no panel attached to follow it.
 */
#include "ui/ui_controller_debug_panel.hpp"

#include "engine/scene_object.hpp"

void UIControllerDebugPanel::button_toggle_debug_panel() {
    _is_active_debug_panel = !_is_active_debug_panel;
    if (_window_debug_panel) _window_debug_panel->set_active(_is_active_debug_panel);
}
