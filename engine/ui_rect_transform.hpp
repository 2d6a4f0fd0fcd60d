#pragma once
// The rectangle of an interface element: a component on the element's scene object. Its box in
// canvas space follows from the parent object's rectangle (or the whole canvas when the parent has
// none) and its placement (engine/ui_geometry.hpp). Layout groups and scroll views set the
// placement of the rectangles they drive.
#include "engine/component.hpp"
#include "engine/redraw.hpp"
#include "engine/ui_geometry.hpp"
#include "engine/ui_layout_math.hpp"

namespace engine {

class Canvas;

class RectTransform : public Cloneable<RectTransform> {
public:
    UiRole ui_role() const override { return UiRole::rect_transform; }
    const RectPlacement& placement() const { return _placement; }
    void set_placement(const RectPlacement& p) { redraw::assign(_placement, p); }

    Vector2 anchor_min() const { return _placement.anchor_min; }
    Vector2 anchor_max() const { return _placement.anchor_max; }
    Vector2 pivot() const { return _placement.pivot; }
    Vector2 anchored_position() const { return _placement.anchored_position; }
    Vector2 size_delta() const { return _placement.size_delta; }
    void set_anchor_min(Vector2 v) { redraw::assign(_placement.anchor_min, v); }
    void set_anchor_max(Vector2 v) { redraw::assign(_placement.anchor_max, v); }
    void set_anchors(Vector2 min, Vector2 max) { set_anchor_min(min), set_anchor_max(max); }
    void set_pivot(Vector2 v) { redraw::assign(_placement.pivot, v); }
    void set_anchored_position(Vector2 v) { redraw::assign(_placement.anchored_position, v); }
    void set_size_delta(Vector2 v) { redraw::assign(_placement.size_delta, v); }

    // A fixed box: both anchors at one point of the parent, this size, the pivot at position.
    void place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
    // Fills the parent box, inset by the given margins.
    void stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

    // The own box: position relative to the pivot, and size (the rectangle's width and height).
    UiRect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Sets the width or height keeping the anchors (and the pivot's place).
    void set_size_along(LayoutAxis axis, float size);
    // The box in canvas space.
    UiRect canvas_rect() const;
    // The rectangle of the parent object, or nullptr (the canvas box is the parent then).
    RectTransform* parent_rect() const;
    // The canvas this rectangle lies on (the nearest one up the parents), or nullptr.
    Canvas* canvas() const;

private:
    RectPlacement _placement;
};

// Clips drawing and pointer hits of everything below its object to its rectangle (a scroll view's
// viewport).
class RectMask : public Cloneable<RectMask> {};

// The rectangle of an object, added when it has none.
RectTransform& rect_of(SceneObject& object);

}  // namespace engine
