// Comparisons and conversions between board offsets in world units (from the board's origin, the
// centre of cell (0, 0)) and cells.
#include <cmath>
#include <limits>

#include "board/board_objects_control.hpp"

// Relative comparison: the difference is measured against the sum of both magnitudes. For 1.0 and
// 1.001 that is 0.001 / 2.001, about 0.0005, so they count as equal for an epsilon of 0.001.
bool BoardObjectsControl::approximately_equal(float a, float b, float epsilon) {
    // Equal infinities must leave here, since their difference would be NaN and fail every
    // comparison below.
    if (a == b) return true;
    const float diff = std::fabs(a - b);
    // Against zero the ratio of difference to sum is 1 however small the other value is, so an
    // absolute bound replaces it.
    if (a == 0.0f || b == 0.0f) return diff < epsilon * float_normal;
    const float sum = std::fabs(a) + std::fabs(b);
    if (sum < float_normal) return diff < epsilon * float_normal;
    // The sum of two huge values can overflow to infinity; the cap keeps the divisor finite.
    return diff / std::min(sum, std::numeric_limits<float>::max()) < epsilon;
}

bool BoardObjectsControl::approximately_equal(engine::Vector3 a, engine::Vector3 b, float epsilon) {
    return approximately_equal(a.x, b.x, epsilon) && approximately_equal(a.y, b.y, epsilon) &&
           approximately_equal(a.z, b.z, epsilon);
}

// The range runs between cell centres, so the outer half of an edge cell is outside. With a
// maximum index of 9, x may go from 0 to 16.2.
void BoardObjectsControl::is_tile_inside_board_from_offset_in_world_units(engine::Vector3 position,
                                                                          bool& is_inside) const {
    const model::BoardLogicalState& logical = _board_data._board_logical_state;
    const float width = board_rules::tile_size * static_cast<float>(logical.board_horizontal_max_index());
    const float height = board_rules::tile_size * static_cast<float>(logical.board_vertical_max_index());
    is_inside = position.x >= 0.0f && position.x <= width && position.y >= -height && position.y <= 0.0f;
}

void BoardObjectsControl::from_board_offset_in_world_units_to_tile_position_rounded(engine::Vector3 position,
                                                                                    bool& is_inside,
                                                                                    Position& position_in_board) const {
    // The cell is written even when is_inside is false, so callers must test the flag before using
    // it.
    is_tile_inside_board_from_offset_in_world_units(position, is_inside);
    position_in_board = {board_rules::nearest(position.x / board_rules::tile_size), board_rules::nearest(-position.y / board_rules::tile_size)};
}

void BoardObjectsControl::from_board_offset_in_world_units_to_tile_position_exact(
    engine::Vector3 position, bool& default_is_inside, Position& default_position_in_board, bool& next_is_inside,
    Position& next_position_in_board) const {
    const float a = position.x / board_rules::tile_size;
    const float b = -position.y / board_rules::tile_size;
    default_position_in_board = {board_rules::nearest(a), board_rules::nearest(b)};
    next_position_in_board = default_position_in_board;
    // Picks the neighbour the offset leans towards: x = 4.0 gives 2.22, which rounds to 2 and
    // steps by 1 to column 3. Within the epsilon of a centre the cell stays the same, and if both
    // axes step the next cell is a diagonal one.
    const auto step = [](float exact, int32_t rounded) {
        if (std::fabs(exact - static_cast<float>(rounded)) <= cursor_movement_epsilon) return 0;
        return exact < static_cast<float>(rounded) ? -1 : 1;
    };
    next_position_in_board.x += step(a, default_position_in_board.x);
    next_position_in_board.y += step(b, default_position_in_board.y);
    const model::BoardLogicalState& logical = _board_data._board_logical_state;
    default_is_inside = logical.is_inside_board(default_position_in_board);
    next_is_inside = logical.is_inside_board(next_position_in_board);
}
