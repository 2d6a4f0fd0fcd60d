#include "ui/ui_controller_configurations.hpp"

#include "presentation/tiles_appearance.hpp"
#include "ui/ui_registry.hpp"

// The window's drop-down comes with the window; the looks take the saved choice now.
void UIControllerConfigurations::configurations_tiles_materials_init(uint32_t tiles_materials_index) {
    if (!_components || !_components->_tiles_appearance) return;
    _components->_tiles_appearance->tiles_materials_init(tiles_materials_index);
}
void UIControllerConfigurations::configurations_music_indication_update(const std::string&) {}
void UIControllerConfigurations::configurations_music_update_is_on(bool) {}
void UIControllerConfigurations::configurations_sound_update_is_on(bool) {}
void UIControllerConfigurations::configurations_reminders_update_is_on(bool) {}
