/*
 * Subscribes once to the list and refreshes the image at the start step and on each value change;
 * init only sets the value, and having no selected option clears the sprite.
 */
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

void DropdownControl::init(int selected_value) {
    if (_dropdown) _dropdown->set_value(selected_value);
}

void DropdownControl::update_image() {
    if (!_image || !_dropdown) return;
    const engine::DropdownOption* option = _dropdown->selected_option();
    _image->set_sprite(option ? option->image : nullptr);
}
