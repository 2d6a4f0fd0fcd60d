/*
 * Hit tests for graphics, and the cached steps from a text's markup to its parsed form, its layout
 * and its character boxes. Each step asks for the one before it and rebuilds only when its inputs
 * have changed, so callers can query them every frame.
 */
#include "engine/ui_graphic.hpp"

#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_font_metrics.hpp"
#include "engine/ui_text_tweener.hpp"

namespace engine {

Color Graphic::drawn_color() const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform& Graphic::rect() const { return rect_of(object()); }

bool Graphic::hit(Vector2 p) const {
    if (!rect().canvas_rect().contains(p)) return false;
    const ClipBox clip = clip_box_of(object());
    return !clip.clipped || clip.box.contains(p);
}

const RichText& Text::parsed() const {
    if (!_parsed_valid || _parsed_from != _text) {
        _parsed = _rich ? parse_rich_text(_text) : RichText{_text, {}};
        _parsed_from = _text;
        _parsed_valid = true;
    }
    return _parsed;
}

const TextLayout& Text::layout() const {
    const UiRect box = rect().canvas_rect();
    const Vector2 size{box.width, box.height};
    // Metrics are compared by address: installing another object forces a new layout, but a change
    // inside the same object goes unnoticed.
    const void* metrics = &font_metrics();
    if (!_layout_valid || _layout_text != _text || !(_layout_style == _style) || !(_layout_size == size) ||
        _layout_metrics != metrics) {
        _layout = layout_text(parsed(), _style, size.x, size.y);
        _layout_text = _text;
        _layout_style = _style;
        _layout_size = size;
        _layout_metrics = metrics;
        _layout_valid = true;
        _boxes_valid = false;
    }
    return _layout;
}

const std::vector<std::optional<UiRect>>& Text::character_boxes() const {
    // Must run before the flag is tested, because a rebuilt layout clears _boxes_valid.
    const TextLayout& current = layout();
    if (!_boxes_valid) {
        _boxes = engine::character_boxes(current, _style, utf8_length(parsed().shown));
        _boxes_valid = true;
    }
    return _boxes;
}

Vector2 Text::to_box_point(Vector2 p) const {
    const UiRect box = rect().canvas_rect();
    // Flips y to run down from the top edge: in a box from y 100 to 150, a point at 130 becomes
    // 20.
    return {p.x - box.x, box.y_max() - p.y};
}

std::optional<std::string> Text::link_at(Vector2 canvas_point) const {
    if (!rect().canvas_rect().contains(canvas_point)) return std::nullopt;
    return layout().link_at(to_box_point(canvas_point));
}

TextCharacterTweener* Text::character_tweener() const { return _tweener.get(); }
void Text::set_character_tweener(TextCharacterTweener* tweener) { _tweener = Handle<TextCharacterTweener>(tweener); }

}  // namespace engine
