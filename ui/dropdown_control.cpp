#include "ui/dropdown_control.hpp"

#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"

void DropdownControl::on_start_step() {
    update_image();
    if (_dropdown && !_is_listening) {
        _is_listening = true;
        _dropdown->on_value_changed().add_listener([this](int) { update_image(); });
    }
}

// A value shown from the saved data is not a choice: the drop-down's own handlers are not told,
// only the picture follows (from the start step on).
void DropdownControl::init(int selected_value) {
    if (!_dropdown) return;
    _dropdown->set_value_without_notify(selected_value);
    if (_is_listening) update_image();
}

void DropdownControl::update_image() {
    if (!_image || !_dropdown) return;
    const engine::DropdownOption* option = _dropdown->selected_option();
    _image->set_sprite(option ? option->image : nullptr);
    // Cleared, the image would draw as a plain box.
    _image->set_enabled(option && option->image);
}
