#pragma once
// Drawn interface elements. A Graphic has a colour (tweens animate it through ColorHolder) and may
// be a raycast target. What is drawn is the colour times the tint a selectable gives it (its
// colour-block look), and, for images, the sprite a selectable swaps in.
#include <optional>
#include <string>
#include <vector>

#include "engine/redraw.hpp"
#include "engine/sprite.hpp"
#include "engine/tween.hpp"
#include "engine/ui_event.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_text_layout.hpp"

namespace engine {

class TextCharacterTweener;

class Graphic : public ColorHolder {
public:
    UiRole ui_role() const override { return UiRole::graphic; }
    Color color() const override { return _color; }
    void set_color(Color c) override { redraw::assign(_color, c); }
    // Whether pointer hits can land on it.
    virtual bool raycast_target() const { return _raycast_target; }
    void set_raycast_target(bool on) { _raycast_target = on; }

    // The look a selectable lays over this graphic.
    Color tint() const { return _tint; }
    void set_tint(Color tint) { redraw::assign(_tint, tint); }
    Color drawn_color() const;

    // Whether a back end draws anything for it (the blocker draws nothing).
    virtual bool draws() const { return true; }
    // Whether a canvas point hits it: inside its box and inside every clipping ancestor.
    bool hit(Vector2 canvas_point) const;
    RectTransform& rect() const;

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    bool _raycast_target = true;
};

class Image : public Cloneable<Image, Graphic> {
public:
    const SpriteRef& sprite() const { return _sprite; }
    // A null sprite clears it: the image then draws as a plain box of its colour.
    void set_sprite(SpriteRef sprite) { redraw::assign(_sprite, std::move(sprite)); }
    // The sprite a selectable's sprite swap shows instead (null: none).
    void set_override_sprite(SpriteRef sprite) { redraw::assign(_override_sprite, std::move(sprite)); }
    const SpriteRef& drawn_sprite() const { return _override_sprite ? _override_sprite : _sprite; }

private:
    SpriteRef _sprite;
    SpriteRef _override_sprite;
};

// Takes pointer hits and draws nothing: the full-screen input blocker.
class RaycastBlocker : public Cloneable<RaycastBlocker, Graphic> {
public:
    bool draws() const override { return false; }
};

// UTF-8 text in the rectangle, laid out by engine/ui_text_layout.hpp. With rich text on, link tags
// become link regions; clicks on the text reach the clicked listeners with the canvas point, and
// link_at tells the link under it.
class Text : public Cloneable<Text, Graphic>, public UiPointerHandler {
public:
    Text() { set_raycast_target(false); }
    const std::string& text() const { return _text; }
    void set_text(std::string text) { redraw::assign(_text, std::move(text)); }
    const TextStyle& style() const { return _style; }
    void set_style(const TextStyle& style) { redraw::assign(_style, style); }
    void set_font(FontRef font) { redraw::assign(_style.font, std::move(font)); }
    void set_font_size(float size) { redraw::assign(_style.size, size); }
    void set_alignment(TextAnchor a) { redraw::assign(_style.alignment, a); }
    void set_wrap(bool wrap) { redraw::assign(_style.wrap, wrap); }
    bool rich_text() const { return _rich; }
    void set_rich_text(bool rich) {
        _rich = rich;
        redraw::request();
        _parsed_valid = _layout_valid = false;  // the cached parse and layout read the old markup
    }

    // The text as shown (tags removed) and its layout in the current box.
    const RichText& parsed() const;
    const TextLayout& layout() const;
    // The box of each shown character in that layout (none for a character it leaves out), kept
    // with the layout so an animated text is not measured again every frame.
    const std::vector<std::optional<UiRect>>& character_boxes() const;
    // The link id under a canvas point, or none.
    std::optional<std::string> link_at(Vector2 canvas_point) const;
    // Box coordinates (top left, y down) of a canvas point.
    Vector2 to_box_point(Vector2 canvas_point) const;

    // Heard when the text is clicked (only a text with listeners takes clicks).
    UiEvent<Vector2> clicked;
    bool handles_click() const override { return clicked.listener_count() > 0; }
    // A text with click listeners is a pointer target even when its flag is off.
    bool raycast_target() const override { return Graphic::raycast_target() || handles_click(); }
    void on_ui_click(const UiPointerEvent& e) override { clicked.invoke(e.position); }

    // The per-character animation state, when a tweener drives this text.
    TextCharacterTweener* character_tweener() const;
    void set_character_tweener(TextCharacterTweener* tweener);

private:
    std::string _text;
    TextStyle _style;
    bool _rich = true;
    Handle<TextCharacterTweener> _tweener;
    // Layout cache, rebuilt when the text, style or box changes.
    mutable std::string _parsed_from;
    mutable bool _parsed_valid = false;
    mutable RichText _parsed;
    mutable bool _layout_valid = false;
    mutable std::string _layout_text;
    mutable TextStyle _layout_style;
    mutable Vector2 _layout_size;
    mutable const void* _layout_metrics = nullptr;
    mutable TextLayout _layout;
    mutable bool _boxes_valid = false;
    mutable std::vector<std::optional<UiRect>> _boxes;
};

}  // namespace engine
