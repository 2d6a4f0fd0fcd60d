#pragma once
// Shows the picture of a drop-down list's selected option in an image beside it, and keeps it in
// step with the selection, also when the value is changed from code.
#include "engine/component.hpp"

namespace engine {
class Dropdown;
class Image;
}  // namespace engine

class DropdownControl : public engine::Cloneable<DropdownControl> {
public:
    engine::Dropdown* _dropdown = nullptr;  // scene: options carry pictures
    engine::Image* _image = nullptr;        // scene

    // Before its first frame: the picture of the current choice, then the listener.
    void on_start_step() override;
    void init(int selected_value);

private:
    void update_image();
    bool _is_listening = false;
};

// Components of the authored interface with no behaviour of their own.
class RaycastPaddingHelper : public engine::Cloneable<RaycastPaddingHelper> {};
class LevelNamesContainer : public engine::Cloneable<LevelNamesContainer> {};
