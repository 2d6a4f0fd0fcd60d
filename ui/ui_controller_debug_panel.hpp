#pragma once
// The debug panel's toggle: each press shows or hides the panel (no click sound). The panel's own
// buttons reach the flow's diagnostics.
#include "engine/component.hpp"

namespace engine {
class SceneObject;
}
class UIRegistry;

class UIControllerDebugPanel : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    engine::SceneObject* _window_debug_panel = nullptr;  // scene
    bool _is_active_debug_panel = false;

    void button_toggle_debug_panel();
};
