/*
 * Turns the settings of layout groups into placements of their children. An apply_layout gathers
 * the children that take part, measures the group's own box, copies its settings into a plain
 * struct and lets layout_grid or layout_line compute the boxes. Box i is then written to child i,
 * so both lists must keep the same order and length.
 */
#include "engine/ui_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.hpp"

namespace engine {

std::vector<RectTransform*> LayoutGroup::children_in_layout() const {
    std::vector<RectTransform*> out;
    for (SceneObject* child : object().children()) {
        if (!child->active_self()) continue;
        const auto* e = static_cast<const LayoutElement*>(child->component_with_role(UiRole::layout_element));
        // The ignore flag of a disabled LayoutElement has no effect: the child is laid out as if
        // it had none.
        if (e && e->enabled() && e->ignore_layout) continue;
        if (Component* r = child->component_with_role(UiRole::rect_transform)) out.push_back(static_cast<RectTransform*>(r));
    }
    return out;
}

// Turns a box with y down into a placement with y up. With both anchors at one point the size
// delta is the size itself. A box at (10, 20) of 100 by 50 with a centred pivot gets position (60,
// -45).
void place_in_parent_from_top_left(RectTransform& rect, const UiRect& box) {
    const Vector2 pivot = rect.pivot();
    rect.set_anchors({0, 1}, {0, 1});
    rect.set_size_delta({box.width, box.height});
    rect.set_anchored_position({box.x + box.width * pivot.x, -(box.y + box.height * (1 - pivot.y))});
}

void GridLayoutGroup::apply_layout() {
    const auto children = children_in_layout();
    const UiRect own = rect_of(object()).canvas_rect();
    GridSettings g;
    g.cell_size = cell_size;
    g.spacing = spacing;
    g.padding = padding;
    g.child_alignment = child_alignment;
    g.fixed_rows = constraint == GridConstraint::fixed_row_count;
    if (constraint == GridConstraint::flexible) {
        const float inner = own.width - static_cast<float>(padding.left + padding.right);
        // n cells need n - 1 gaps, so one spacing is added to the width before dividing. An inner
        // width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. A group
        // narrower than a cell still gets one.
        g.constraint_count = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cell_size.x + spacing.x))));
    } else {
        g.constraint_count = constraint_count;
    }
    const auto cells = layout_grid(g, {own.width, own.height}, children.size());
    for (size_t i = 0; i < children.size(); ++i) place_in_parent_from_top_left(*children[i], cells[i]);
}

void LineLayoutGroup::apply_layout() {
    const auto children = children_in_layout();
    const UiRect own = rect_of(object()).canvas_rect();
    const bool vertical = axis() == LayoutAxis::vertical;
    std::vector<Vector2> sizes;
    for (RectTransform* c : children) {
        const UiRect box = c->canvas_rect();
        Vector2 size{box.width, box.height};
        if (const auto* e = static_cast<const LayoutElement*>(c->object().component_with_role(UiRole::layout_element));
            e && e->enabled()) {
            // A minimum along the axis sets the extent (a spacer has nothing else).
            if (vertical && e->min_height >= 0) size.y = e->min_height;
            if (!vertical && e->min_width >= 0) size.x = e->min_width;
            if (vertical && e->min_width >= 0) size.x = std::max(size.x, e->min_width);
            // Across the axis a minimum can only enlarge the box. In a vertical group an 80 by 30
            // child with minimums 120 and 20 becomes 120 by 20.
            if (!vertical && e->min_height >= 0) size.y = std::max(size.y, e->min_height);
        }
        sizes.push_back(size);
    }
    LineSettings l;
    l.axis = axis();
    l.spacing = spacing;
    l.padding = padding;
    l.child_alignment = child_alignment;
    l.control_cross_size = control_child_cross_size;
    const auto boxes = layout_line(l, {own.width, own.height}, sizes);
    for (size_t i = 0; i < children.size(); ++i) place_in_parent_from_top_left(*children[i], boxes[i]);
}

}  // namespace engine
