#pragma once
// Placement of a layout group's children, as plain arithmetic. Boxes here are relative to the
// group's box with the origin at its top left and y down (the reading order of a list).
#include <vector>

#include "engine/ui_geometry.hpp"
#include "engine/ui_text_layout.hpp"

namespace engine {

struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

enum class LayoutAxis { horizontal, vertical };

struct GridSettings {
    Vector2 cell_size{100, 100};
    Vector2 spacing{};
    Padding padding;
    // Cells per row (filling rows left to right, then down) or, with fixed_rows, cells per column
    // (filling columns top to bottom, then right), as a horizontally scrolled grid does.
    int constraint_count = 1;
    bool fixed_rows = false;
    TextAnchor child_alignment = TextAnchor::upper_left;
};

// Cells for count children; a constraint below 1 is taken as 1.
std::vector<UiRect> layout_grid(const GridSettings& grid, Vector2 group_size, size_t count);

struct LineSettings {
    LayoutAxis axis = LayoutAxis::vertical;
    float spacing = 0;
    Padding padding;
    TextAnchor child_alignment = TextAnchor::upper_left;
    // Children take the group's inner extent across the axis (a list of full-width rows).
    bool control_cross_size = false;
};

// Stacks children of the given sizes along the axis in order.
std::vector<UiRect> layout_line(const LineSettings& line, Vector2 group_size, const std::vector<Vector2>& sizes);

}  // namespace engine
