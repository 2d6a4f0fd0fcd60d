/*
 * Animates single characters of a Text through tweens that write into one CharacterState per shown
 * character. Every step looks its character up again by index, because refresh() may have rebuilt
 * the vector since the last one, so no pointer into it is kept between steps. Steps raise
 * _animated and only refresh() lowers it, so it stays up after a tween has ended.
 */
#include "engine/ui_text_tweener.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/scene_object.hpp"
#include "engine/ui_font_metrics.hpp"

namespace engine {
namespace {
const CharacterState rest_state{};

// Moves the end angle by whole turns to within 180 degrees of the start: from 350 to 10 the
// difference -340 becomes 20, so the end is 370 and the turn goes forward.
float shortest_end(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d;
}
}  // namespace

void TextCharacterTweener::set_text(Text* text) {
    // The old text is released before the new one is attached; in the other order, setting the
    // same text again would leave it detached.
    if (Text* old = _text.get()) old->set_character_tweener(nullptr);
    _text = Handle<Text>(text);
    if (text) text->set_character_tweener(this);
    refresh();
}

void TextCharacterTweener::refresh() {
    // Counts the parsed text, so link tags take up no indexes.
    _characters.assign(_text ? utf8_length(_text->parsed().shown) : 0, CharacterState{});
    _animated = false;
}

const CharacterState& TextCharacterTweener::character(size_t index) const {
    return index < _characters.size() ? _characters[index] : rest_state;
}

Color TextCharacterTweener::character_color(size_t index) const {
    const CharacterState& c = character(index);
    if (c.has_color) return c.color;
    return _text ? _text->color() : Color::white();
}

Tween TextCharacterTweener::jump_character_offset(size_t index, Vector3 end_offset, float jump_power, int jumps,
                                                  float duration) {
    // Filled at the first step that finds the character, not at the call, so a tween that begins
    // later starts from the offset of that moment. Copies of the callback share it through the
    // pointer.
    auto start = std::make_shared<std::optional<Vector3>>();
    const float hops = static_cast<float>(std::max(1, jumps));
    return tween::custom(*this, scene(), duration, [this, index, start, end_offset, jump_power, hops](float t) {
        CharacterState* c = state(index);
        if (!c) return;
        if (!*start) *start = c->offset;
        const Vector3 line = Vector3::lerp_unclamped(**start, end_offset, t);
        // Each hop is one half wave: with 2 hops the lift peaks at t = 0.25 and 0.75 and touches
        // zero at 0.5. The end is set to zero outright, as the sine would leave a rounding
        // residue.
        const float lift = t >= 1.0f ? 0.0f : jump_power * std::abs(std::sin(std::numbers::pi_v<float> * hops * t));
        c->offset = line + Vector3{0, lift, 0};
        _animated = true;
    });
}

Tween TextCharacterTweener::rotate_character(size_t index, Vector3 end_euler, float duration, RotateMode mode) {
    auto start = std::make_shared<std::optional<Vector3>>();
    return tween::custom(*this, scene(), duration, [this, index, start, end_euler, mode](float t) {
        CharacterState* c = state(index);
        if (!c) return;
        if (!*start) *start = c->rotation;
        Vector3 end = end_euler;
        // Other modes take the angles as given, so 0 to 720 makes two full turns.
        if (mode == RotateMode::fast)
            end = {shortest_end((*start)->x, end.x), shortest_end((*start)->y, end.y), shortest_end((*start)->z, end.z)};
        c->rotation = Vector3::lerp_unclamped(**start, end, t);
        _animated = true;
    });
}

Tween TextCharacterTweener::shake_character_rotation(size_t index, float duration, Vector3 strength, int vibrato,
                                                     float randomness, bool fade_out) {
    return tween::shake(
        *this, scene(), duration, strength, vibrato, randomness, fade_out,
        [this, index] { return character(index).rotation; },
        [this, index](Vector3 r) {
            if (CharacterState* c = state(index)) {
                c->rotation = r;
                _animated = true;
            }
        });
}

Tween TextCharacterTweener::color_character(size_t index, Color target, float duration) {
    auto start = std::make_shared<std::optional<Color>>();
    return tween::custom(*this, scene(), duration, [this, index, start, target](float t) {
        CharacterState* c = state(index);
        if (!c) return;
        // Read before has_color is set, so a first tween starts from the text's colour; afterwards
        // the character keeps its own colour until refresh().
        if (!*start) *start = character_color(index);
        c->color = Color::lerp_unclamped(**start, target, t);
        c->has_color = true;
        _animated = true;
    });
}

void TextCharacterTweener::on_scene_start() {
    // A text already set goes through set_text again because cloning maps only the handle; this
    // attaches the tweener and builds the states.
    if (!_text) set_text(get_component<Text>());
    else set_text(_text.get());
}

void TextCharacterTweener::on_destroy() {
    // Another tweener may have taken over the text since, and must stay attached.
    if (Text* t = _text.get(); t && t->character_tweener() == this) t->set_character_tweener(nullptr);
}

}  // namespace engine
