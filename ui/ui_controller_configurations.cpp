#include "ui/ui_controller_configurations.hpp"

void UIControllerConfigurations::configurations_tiles_materials_init(uint32_t) {}
void UIControllerConfigurations::configurations_music_indication_update(const std::string&) {}
void UIControllerConfigurations::configurations_music_update_is_on(bool) {}
void UIControllerConfigurations::configurations_sound_update_is_on(bool) {}
void UIControllerConfigurations::configurations_reminders_update_is_on(bool) {}
