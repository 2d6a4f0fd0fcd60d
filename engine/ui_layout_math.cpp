/*
 * Computes the boxes of a grid or a line from sizes and settings alone. Both functions total the
 * extent the children use, shift that block within the padded area by the alignment's fraction of
 * the free space, then step through the children. They return one box per child in input order,
 * which lets callers match them by index.
 */
#include "engine/ui_layout_math.hpp"

#include <algorithm>

namespace engine {
std::vector<UiRect> layout_grid(const GridSettings& g, Vector2 group_size, size_t count) {
    const size_t n = static_cast<size_t>(std::max(1, g.constraint_count));
    // Rounds up, so a partly filled line counts: 7 children at 3 per line give 9 / 3 = 3 lines,
    // and no children give 0.
    const size_t lines = (count + n - 1) / n;
    // With fewer children than the constraint, the block is as wide as the cells present, so 2
    // children under a constraint of 5 are aligned as 2 columns.
    const size_t columns = g.fixed_rows ? lines : std::min(count, n);
    const size_t rows = g.fixed_rows ? std::min(count, n) : lines;
    const float used_w = static_cast<float>(columns) * g.cell_size.x +
                         static_cast<float>(columns > 0 ? columns - 1 : 0) * g.spacing.x;
    const float used_h = static_cast<float>(rows) * g.cell_size.y +
                         static_cast<float>(rows > 0 ? rows - 1 : 0) * g.spacing.y;
    const float inner_w = group_size.x - static_cast<float>(g.padding.left + g.padding.right);
    const float inner_h = group_size.y - static_cast<float>(g.padding.top + g.padding.bottom);
    const float x0 = static_cast<float>(g.padding.left) + (inner_w - used_w) * anchor_x_fraction(g.child_alignment);
    const float y0 = static_cast<float>(g.padding.top) + (inner_h - used_h) * anchor_y_fraction_from_top(g.child_alignment);

    std::vector<UiRect> cells;
    cells.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // With n = 3, child 5 lands in column 2 of row 1 when rows are filled, and in column 1 of
        // row 2 with fixed_rows.
        const size_t col = g.fixed_rows ? i / n : i % n;
        const size_t row = g.fixed_rows ? i % n : i / n;
        cells.push_back({x0 + static_cast<float>(col) * (g.cell_size.x + g.spacing.x),
                         y0 + static_cast<float>(row) * (g.cell_size.y + g.spacing.y), g.cell_size.x, g.cell_size.y});
    }
    return cells;
}

std::vector<UiRect> layout_line(const LineSettings& l, Vector2 group_size, const std::vector<Vector2>& sizes) {
    const bool vertical = l.axis == LayoutAxis::vertical;
    const float inner_w = group_size.x - static_cast<float>(l.padding.left + l.padding.right);
    const float inner_h = group_size.y - static_cast<float>(l.padding.top + l.padding.bottom);
    float used = 0;
    for (const Vector2& s : sizes) used += vertical ? s.y : s.x;
    if (!sizes.empty()) used += l.spacing * static_cast<float>(sizes.size() - 1);

    const float along_free = vertical ? inner_h - used : inner_w - used;
    float cursor = (vertical ? static_cast<float>(l.padding.top) : static_cast<float>(l.padding.left)) +
                   along_free * (vertical ? anchor_y_fraction_from_top(l.child_alignment) : anchor_x_fraction(l.child_alignment));
    std::vector<UiRect> boxes;
    boxes.reserve(sizes.size());
    for (const Vector2& s : sizes) {
        UiRect b;
        if (vertical) {
            // A controlled width leaves no free space across the axis, so the alignment then has
            // no effect on x.
            b.width = l.control_cross_size ? inner_w : s.x;
            b.height = s.y;
            b.x = static_cast<float>(l.padding.left) + (inner_w - b.width) * anchor_x_fraction(l.child_alignment);
            b.y = cursor;
            cursor += s.y + l.spacing;
        } else {
            b.width = s.x;
            b.height = l.control_cross_size ? inner_h : s.y;
            b.x = cursor;
            b.y = static_cast<float>(l.padding.top) + (inner_h - b.height) * anchor_y_fraction_from_top(l.child_alignment);
            cursor += s.x + l.spacing;
        }
        boxes.push_back(b);
    }
    return boxes;
}

}  // namespace engine
