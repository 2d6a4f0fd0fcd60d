#pragma once
// Layout groups place the active children of their object, in sibling order, at the canvas's
// layout pass: each child is anchored to the group's top left and given its box. A child with a
// LayoutElement marked ignore_layout (or an inactive one) is left out.
#include "engine/component.hpp"
#include "engine/ui_layout_math.hpp"
#include "engine/ui_rect_transform.hpp"

namespace engine {

// Sizes a child asks of a line layout: a minimum width or height (negative: not set).
class LayoutElement : public Cloneable<LayoutElement> {
public:
    UiRole ui_role() const override { return UiRole::layout_element; }
    float min_width = -1;
    float min_height = -1;
    bool ignore_layout = false;
};

class LayoutGroup : public Component {
public:
    UiRole ui_role() const override { return UiRole::layout_group; }
    Padding padding;
    TextAnchor child_alignment = TextAnchor::upper_left;
    virtual void apply_layout() = 0;

protected:
    // The rectangles of the children that take part, in sibling order.
    std::vector<RectTransform*> children_in_layout() const;
};

enum class GridConstraint { flexible, fixed_column_count, fixed_row_count };

class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    Vector2 cell_size{100, 100};
    Vector2 spacing{};
    GridConstraint constraint = GridConstraint::fixed_column_count;
    int constraint_count = 1;
    void apply_layout() override;
};

class LineLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Children take the inner extent across the axis (full-width rows of a vertical list).
    bool control_child_cross_size = false;
    virtual LayoutAxis axis() const = 0;
    void apply_layout() override;
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, LineLayoutGroup> {
public:
    LayoutAxis axis() const override { return LayoutAxis::vertical; }
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, LineLayoutGroup> {
public:
    LayoutAxis axis() const override { return LayoutAxis::horizontal; }
};

// Places a rectangle at a box given from its parent's top left (y down).
void place_in_parent_from_top_left(RectTransform& rect, const UiRect& box);

}  // namespace engine
