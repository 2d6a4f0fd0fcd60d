#pragma once
// Per-character animation of a Text: each shown character has an offset, a rotation (Euler
// degrees), a scale and, once tweened, its own colour, all relative to its place in the laid-out
// text. Back ends draw a text character by character while any of them is away from rest.
//
// refresh() takes in the text as it is now (call it after changing the text and before
// animating); it puts every character back at rest. The tweens target this component, so
// engine::tween::kill(tweener) stops them; a tween for a character the text no longer has does
// nothing.
#include <vector>

#include "engine/tween.hpp"
#include "engine/ui_graphic.hpp"

namespace engine {

struct CharacterState {
    Vector3 offset{};
    Vector3 rotation{};
    Vector3 scale{1, 1, 1};
    bool has_color = false;
    Color color = Color::white();
};

class TextCharacterTweener : public Cloneable<TextCharacterTweener> {
public:
    // The animated text: the Text on the same object unless set.
    Text* text() const { return _text.get(); }
    void set_text(Text* text);

    void refresh();
    size_t character_count() const { return _characters.size(); }
    // The state of a character (a rest state for an index out of range).
    const CharacterState& character(size_t index) const;
    // The colour a character is drawn with: its own, or the text's.
    Color character_color(size_t index) const;
    // Whether any character is away from rest.
    bool is_animated() const { return _animated; }

    // Jumps the character's offset to end_offset in jumps hops of jump_power height.
    Tween jump_character_offset(size_t index, Vector3 end_offset, float jump_power, int jumps, float duration);
    Tween rotate_character(size_t index, Vector3 end_euler, float duration, RotateMode mode = RotateMode::fast);
    Tween shake_character_rotation(size_t index, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90, bool fade_out = true);
    Tween color_character(size_t index, Color target, float duration);

    void on_scene_start() override;
    void on_destroy() override;
    void on_cloned(const CloneMap& map) override { _text = map.map(_text); }

private:
    CharacterState* state(size_t index) { return index < _characters.size() ? &_characters[index] : nullptr; }
    Handle<Text> _text;
    std::vector<CharacterState> _characters;
    bool _animated = false;
};

}  // namespace engine
