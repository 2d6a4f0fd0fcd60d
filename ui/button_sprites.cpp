/*
 * Puts the normal look on a button's image and replaces its swap state with the other four; a
 * button without an image still gets the state.
 */
#include "ui/button_sprites.hpp"

#include "engine/ui_selectable.hpp"

void button_sprites_apply(engine::Button& button, const ButtonSprites& sprites) {
    if (engine::Image* image = button.image()) image->set_sprite(sprites.normal);
    engine::SpriteState state;
    state.highlighted_sprite = sprites.highlighted;
    state.pressed_sprite = sprites.pressed;
    state.selected_sprite = sprites.selected;
    state.disabled_sprite = sprites.disabled;
    button.set_sprite_state(state);
}
