#pragma once
// The help window: a few lines and pictures on how a tile slides and when a board is won, shown
// over whatever window opened it and hidden by its OK button.
#include "engine/component.hpp"

namespace engine {
class SceneObject;
}
class UIRegistry;

class UIControllerHelp : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    engine::SceneObject* _help_window = nullptr;  // scene, inactive until shown

    void show_help_window();
    void from_ui_show_help_window();
    void ui_button_help_ok();
};
