/*
 * Sets bubble texts and runs a colour flash: text_update paints the sprite in flash_color and
 * clears the done flag, and on_frame_step then brightens it frame by frame until it is white.
 */
#include "presentation/text_bubble_controller.hpp"

#include "engine/clock.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"

void TextBubbleController::text_update(const std::string& new_text) {
    if (_text_component) _text_component->set_text(new_text);
    text_update();
}

void TextBubbleController::text_update() {
    if (_sprite_renderer) _sprite_renderer->set_color(flash_color);
    _is_color_update_done = false;
}

void TextBubbleController::on_frame_step() {
    if (_is_color_update_done || !_sprite_renderer) return;
    const float dt = static_cast<float>(engine::clock().frame_delta());
    const engine::Color c = _sprite_renderer->color();
    // Unclamped: the fade ends when blue passes 1.
    const engine::Color next{c.r + _color_change.r * dt, c.g + _color_change.g * dt, c.b + _color_change.b * dt,
                             c.a + _color_change.a * dt};
    // Blue starts lowest, at about 0.016, so it reaches 1 last. Red would be near 2 by then, and
    // setting plain white drops that excess.
    if (next.b > 1.0f) {
        _sprite_renderer->set_color(engine::Color::white());
        _is_color_update_done = true;
    } else {
        _sprite_renderer->set_color(next);
    }
}

void TextBubbleCustomController::text_update(const std::string& new_text) {
    if (_text_component) _text_component->set_text(new_text);
}
