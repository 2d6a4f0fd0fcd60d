/*
 * Changes a colour or tint a little on each frame to make it pulse. The sawtooth effects keep no
 * counter: they read the alpha back from their target, advance it by the frame's time and wrap it.
 * The two switched effects turn frame time into whole fixed steps, and each step bounces one
 * stored value and writes the result to the sprite.
 */
#include "presentation/effect_blinking.hpp"

#include <cmath>

#include "engine/clock.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/ui_graphic.hpp"

namespace {

float frame_seconds() { return static_cast<float>(engine::clock().frame_delta()); }

// One step of a value bouncing between its bounds.
void bounce(float& value, float& sign, float speed, float minimum, float maximum) {
    // At speed 1 a step adds 0.02, so going from 0 to 1 takes about 50 steps. An overshoot is cut
    // back to the bound, and the direction turns only once the bound is passed, not when it is
    // just reached.
    value += sign * speed * FixedSteps::fixed_step;
    if (value < minimum) {
        value = minimum;
        sign = 1.0f;
    } else if (value > maximum) {
        value = maximum;
        sign = -1.0f;
    }
}

}  // namespace

void AlphaSawtooth::set_minimum_value(float value) {
    _minimum_value = value <= 0.0f ? 0.0f : value >= 256.0f ? 256.0f : value;
    // Both fields change together because next_alpha reads both: a minimum of 64 leaves an
    // interval of 192.
    _interval_range = 256.0f - _minimum_value;
}

float AlphaSawtooth::next_alpha(float alpha, float dt, bool is_counting_up) const {
    const float m = _minimum_value, r = _interval_range, s = _blinking_speed;
    // Guards the fmod below against a zero interval.
    if (!(r > 0.0f)) return m / 256.0f;
    // Counting down adds the interval less the step, which is the same modulo r but keeps the fmod
    // argument from going negative while the step is no longer than r. With m 64, r 192, alpha 0.5
    // and a step of 32: 64 + 160 = 224, wrapped to 32, gives 96 / 256 = 0.375.
    const float step = is_counting_up ? s * dt : r - s * dt;
    return (m + std::fmod((256.0f * alpha - m) + step, r)) / 256.0f;
}

template <typename Target, bool is_counting_up>
void AlphaBlinkingEffect<Target, is_counting_up>::on_frame_step() {
    Target* t = target();
    if (!t) return;
    engine::Color c = t->color();
    c.a = next_alpha(c.a, frame_seconds(), is_counting_up);
    t->set_color(c);
}

// The body of on_frame_step is defined only here, so each pair of target and direction that an
// effect derives from needs a line of its own, or linking fails.
template class AlphaBlinkingEffect<engine::SpriteRenderer, false>;
template class AlphaBlinkingEffect<engine::Image, true>;
template class AlphaBlinkingEffect<engine::Text, true>;

int FixedSteps::take(double frame_seconds) {
    _accumulated += frame_seconds;
    // A frame of 0.05 s gives 2 steps and carries about 0.01 s over. The 1e-9 counts a step that
    // rounding left just short of whole, so the remainder can be a hair below zero.
    const int steps = static_cast<int>(std::floor(_accumulated / fixed_step + 1e-9));
    _accumulated -= steps * static_cast<double>(fixed_step);
    return steps;
}

void EffectBlinkingColor::on_scene_start() { _sprite_renderer = get_component<engine::SpriteRenderer>(); }

void EffectBlinkingColor::on_frame_step() {
    // Time is taken even while the effect is off; otherwise it would pile up and be released as a
    // burst of steps when blinking starts.
    const int steps = _steps.take(engine::clock().frame_delta());
    for (int i = 0; i < steps && _is_blincking; ++i) fixed_step();
}

void EffectBlinkingColor::set_blinking_state(bool is_on, engine::Color color) {
    // Repeating the current state must not restart the pulse.
    if (is_on == _is_blincking && color == _blinking_color) return;
    if (is_on) {
        _blinking_color = color;
        if (_sprite_renderer) _sprite_renderer->set_color(color);
        // The colour's own saturation becomes the upper bound, and the pulse starts there, going
        // down. A grey has saturation 0, so with _s_min at 0 it does not visibly pulse.
        engine::Color::rgb_to_hsv(color, _h, _s, _v);
        _s_max = _s;
        _s_sign = -1.0f;
    } else if (_sprite_renderer) {
        _sprite_renderer->set_color(color);
    }
    _is_blincking = is_on;
}

void EffectBlinkingColor::fixed_step() {
    bounce(_s, _s_sign, _blinking_speed, _s_min, _s_max);
    engine::Color c = engine::Color::hsv_to_rgb(_h, _s, _v);
    // Hue, saturation and value carry no alpha, so a blinking sprite becomes opaque whatever alpha
    // was passed in.
    c.a = 1.0f;
    if (_sprite_renderer) _sprite_renderer->set_color(c);
}

void EffectItemBlinkingColor::on_scene_start() {
    _sprite_renderer = get_component<engine::SpriteRenderer>();
    // Starting from the renderer's current block keeps its other properties when the whole block
    // is written back with a new tint.
    if (_sprite_renderer) _sprite_renderer->get_property_block(_material_property_block);
}

void EffectItemBlinkingColor::on_frame_step() {
    const int steps = _steps.take(engine::clock().frame_delta());
    for (int i = 0; i < steps && _is_blinking; ++i) fixed_step();
}

void EffectItemBlinkingColor::tint_apply(float strength) {
    _current_color.a = strength;
    _material_property_block.set_color("_Tint", {_current_color.r, _current_color.g, _current_color.b, strength});
    if (_sprite_renderer) _sprite_renderer->set_property_block(_material_property_block);
}

void EffectItemBlinkingColor::set_blinking_state(bool is_on, engine::Color color) {
    if (is_on == _is_blinking && color == _blinking_color) return;
    _blinking_color = color;
    _current_color = color;
    if (is_on) {
        _effect_strength_normalized = _effect_strength_normalized_max;
        _s_sign = -1.0f;
        tint_apply(_effect_strength_normalized_max);
    } else {
        // Strength 0 switches the tint off while its red, green and blue stay in the block.
        tint_apply(0.0f);
    }
    _is_blinking = is_on;
}

void EffectItemBlinkingColor::fixed_step() {
    bounce(_effect_strength_normalized, _s_sign, _blinking_speed, _effect_strength_normalized_min,
           _effect_strength_normalized_max);
    tint_apply(_effect_strength_normalized);
}
