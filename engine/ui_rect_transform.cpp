/*
 * Resolves the boxes of interface rectangles on request. canvas_rect climbs the parents to a
 * starting box of the canvas reference size, then resolves each placement against its parent's box
 * on the way back. Boxes are not cached here, so a changed parent shows in the next call and the
 * cost grows with the depth.
 */
#include "engine/ui_rect_transform.hpp"

#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"

namespace engine {

void RectTransform::place(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    set_placement(RectPlacement{anchor, anchor, pivot, position, size});
}

void RectTransform::stretch(float left, float right, float top, float bottom) {
    RectPlacement p = _placement;
    p.anchor_min = {0, 0};
    p.anchor_max = {1, 1};
    p.size_delta = {-(left + right), -(top + bottom)};
    // With anchors spanning the parent, the box edges sit the margins inside its edges.
    p.anchored_position.x = left - (left + right) * p.pivot.x;
    // Placements have y up, so the bottom margin takes the part that left has for x. Margins of 20
    // at the top and 10 at the bottom with a centred pivot give a height delta of -30 and a y of
    // 10 - 15 = -5.
    p.anchored_position.y = bottom - (top + bottom) * p.pivot.y;
    set_placement(p);
}

// A 200 by 100 box with pivot (0.5, 1) gives {-100, -100, 200, 100}.
UiRect RectTransform::rect() const {
    const UiRect box = canvas_rect();
    return {-box.width * _placement.pivot.x, -box.height * _placement.pivot.y, box.width, box.height};
}

// The size delta is what the size adds to the anchors' span. In a parent 400 wide, a width of 300
// needs a delta of -100 with anchors from 0 to 1, and 300 with both anchors at one point.
void RectTransform::set_size_along(LayoutAxis axis, float size) {
    const UiRect parent = parent_rect() ? parent_rect()->canvas_rect()
                                        : UiRect{0, 0, canvas_reference_width, canvas_reference_height};
    Vector2 delta = _placement.size_delta;
    if (axis == LayoutAxis::horizontal)
        delta.x = size - parent.width * (_placement.anchor_max.x - _placement.anchor_min.x);
    else
        delta.y = size - parent.height * (_placement.anchor_max.y - _placement.anchor_min.y);
    set_size_delta(delta);
}

RectTransform* RectTransform::parent_rect() const {
    SceneObject* p = object().parent();
    return p ? static_cast<RectTransform*>(p->component_with_role(UiRole::rect_transform)) : nullptr;
}

UiRect RectTransform::canvas_rect() const {
    const RectTransform* parent = parent_rect();
    const UiRect parent_box = parent && !object().component_with_role(UiRole::canvas)
                                  ? parent->canvas_rect()
                                  : UiRect{0, 0, canvas_reference_width, canvas_reference_height};
    return resolve_rect(parent_box, _placement);
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) return c;
    return nullptr;
}

RectTransform& rect_of(SceneObject& object) {
    // The lookup may change the object: one without a rectangle gains a default one.
    if (Component* r = object.component_with_role(Component::UiRole::rect_transform)) return *static_cast<RectTransform*>(r);
    return object.add_component<RectTransform>();
}

}  // namespace engine
