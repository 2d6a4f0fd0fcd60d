#pragma once
// The settings window. Until it is built none of its indications exist.
#include <cstdint>
#include <string>
#include "engine/component.hpp"

class UIRegistry;

class UIControllerConfigurations : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    // Whether a reminder changed while the window was open; the window manager clears it on opening.
    bool _is_reminders_changed = false;

    void init() {}

    void configurations_tiles_materials_init(uint32_t tiles_materials_index);
    void configurations_music_indication_update(const std::string& text);
    void configurations_music_update_is_on(bool is_on);
    void configurations_sound_update_is_on(bool is_on);
    void configurations_reminders_update_is_on(bool is_on);
};
