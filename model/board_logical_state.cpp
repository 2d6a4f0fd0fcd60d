/*
 * Stores the tiles row by row and answers questions about neighbours, slides and searches. Writes
 * go through board_set_tile and swap_tiles, which keep each placed tile's own _tile_position in
 * step with its cell. The movement checks step from cell to cell with neighbor_position and test
 * the bounds before reading a tile, since reading does no check itself. The searches share one
 * scan order, so their results are repeatable.
 */
#include "model/board_logical_state.hpp"

#include <algorithm>
#include <cstdlib>

namespace model {

namespace {
// An empty reference fails both this test and is_vacant, so an empty cell stops a slide without
// counting as its goal.
bool can_move(const TileReference& tile) { return tile && tile->can_be_moved(); }
bool is_vacant(const TileReference& tile) { return tile && tile->tile_value_is_vacant(); }
}  // namespace

Position neighbor_position(Position position, BoardLogicalState::MoveDirection direction) {
    using MoveDirection = BoardLogicalState::MoveDirection;
    switch (direction) {
        case MoveDirection::left: return {position.x - 1, position.y};
        case MoveDirection::right: return {position.x + 1, position.y};
        case MoveDirection::up: return {position.x, position.y - 1};
        case MoveDirection::down: return {position.x, position.y + 1};
        // For stay the result is the position itself, which can lie on the board, so callers
        // looking for a real neighbour must rule stay out first.
        default: return position;
    }
}

// Negative sizes become 0, which gives a grid without cells and keeps the product below from
// wrapping to a huge count.
BoardLogicalState::BoardLogicalState(int32_t vertical_size, int32_t horizontal_size)
    : _vertical_size(std::max(vertical_size, 0)), _horizontal_size(std::max(horizontal_size, 0)) {
    _board_data_state.resize(static_cast<size_t>(_vertical_size) * static_cast<size_t>(_horizontal_size));
}

Position BoardLogicalState::convert_indexes_1d_to_2d(int32_t index) const {
    // A board without columns would otherwise divide by zero below.
    if (_horizontal_size == 0) return {0, 0};
    // With width 4, index 6 gives y = 6 / 4 = 1 and x = 6 - 1 * 4 = 2.
    const int32_t y = index / _horizontal_size;
    return {index - y * _horizontal_size, y};
}

void BoardLogicalState::board_set_tile(Position position, TileReference tile) {
    // The position is written first because the reference is moved away on the next line.
    if (tile) tile->_tile_position = position;
    _board_data_state[static_cast<size_t>(convert_indexes_2d_to_1d(position))] = std::move(tile);
}

void BoardLogicalState::swap_tiles(Position first, Position second) {
    // Exchanging the slots in place spares the reference counting; the shuffle swaps many times.
    TileReference& first_slot = _board_data_state[static_cast<size_t>(convert_indexes_2d_to_1d(first))];
    TileReference& second_slot = _board_data_state[static_cast<size_t>(convert_indexes_2d_to_1d(second))];
    // From here each slot holds the other's tile, so the lines below give every tile the cell it
    // has just arrived in. Swapping a cell with itself changes nothing.
    first_slot.swap(second_slot);
    if (first_slot) first_slot->_tile_position = first;
    if (second_slot) second_slot->_tile_position = second;
}

bool BoardLogicalState::is_inside_board(const TileReference& tile) const {
    return tile && is_position_on_board(tile->_tile_position);
}

BoardLogicalState::FoundPosition BoardLogicalState::board_get_neighboring_tile_position_if_on_board(
    Position position, MoveDirection direction) const {
    // Without this test stay would report the cell as its own neighbour.
    if (direction == MoveDirection::stay) return {};
    const Position neighbor = neighbor_position(position, direction);
    if (!is_position_on_board(neighbor)) return {};
    return {true, neighbor};
}

TileReference BoardLogicalState::board_get_neighboring_tile_state(Position position, MoveDirection direction) const {
    const FoundPosition neighbor = board_get_neighboring_tile_position_if_on_board(position, direction);
    if (!neighbor.found) return {};
    return board_get_tile(neighbor.position);
}

bool BoardLogicalState::are_neighbors(Position first, Position second) {
    // A diagonal step sums to 2 and a cell compared with itself to 0, so neither counts.
    return std::abs(first.x - second.x) + std::abs(first.y - second.y) == 1;
}

BoardLogicalState::MoveDirection BoardLogicalState::directional_vector_to_direction(float x, float y) {
    // The vertical part is tested first and its size is not weighed against the horizontal part:
    // (5, 0.1) gives down, not right.
    if (y > 0) return MoveDirection::down;
    if (y < 0) return MoveDirection::up;
    if (x > 0) return MoveDirection::right;
    if (x < 0) return MoveDirection::left;
    return MoveDirection::stay;
}

BoardLogicalState::MovableRun
BoardLogicalState::tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles(
    Position initial_position) const {
    MovableRun run;
    // An untouched run goes back here: not found, stay and an empty list.
    if (!can_move(board_get_tile(initial_position))) return run;
    auto& list = run.tiles_that_can_move_list_from_near_vacant_to_initial_tile;
    for (const MoveDirection direction : _move_directions_without_stay_list) {
        // Each direction starts afresh, so tiles gathered on a failed walk don't leak into the
        // next one.
        list.clear();
        run.move_direction = direction;
        list.push_back(initial_position);
        Position current = initial_position;
        while (true) {
            current = neighbor_position(current, direction);
            if (!is_position_on_board(current)) break;
            const TileReference& tile = board_get_tile(current);
            // Take a single row with movable tiles at x = 0 and 1 and a vacant, unmovable one at x
            // = 2, touched at 0. Left leaves the board at once; right gathers 0 and 1, then stops
            // at 2 with success. The reversal below turns the list into 1, 0.
            if (can_move(tile)) {
                list.push_back(current);
                continue;
            }
            run.is_found_moving_direction = is_vacant(tile);
            break;
        }
        if (run.is_found_moving_direction) break;
    }
    // When every direction fails, the run still carries the last direction tried and its list, so
    // callers must look at is_found_moving_direction before using either.
    std::reverse(list.begin(), list.end());
    return run;
}

// Looks one cell far only, so a tile that could slide as part of a longer run still gets stay
// here.
BoardLogicalState::MoveDirection BoardLogicalState::tile_check_can_move_into_vacant(Position position) const {
    if (!can_move(board_get_tile(position))) return MoveDirection::stay;
    for (const MoveDirection direction : _move_directions_without_stay_list) {
        const FoundPosition neighbor = board_get_neighboring_tile_position_if_on_board(position, direction);
        if (neighbor.found && is_vacant(board_get_tile(neighbor.position))) return direction;
    }
    return MoveDirection::stay;
}

std::vector<Position> BoardLogicalState::find_all_tiles_by_characteristic(
    const std::function<bool(const TileState&)>& predicate) const {
    std::vector<Position> found;
    for (int32_t y = 0; y < _vertical_size; ++y) {
        for (int32_t x = 0; x < _horizontal_size; ++x) {
            const TileReference& tile = board_get_tile(x, y);
            // The predicate is never handed an empty cell, so it may use its tile without a check.
            const bool matches = predicate ? (tile && predicate(*tile)) : !tile;
            if (matches) found.push_back({x, y});
        }
    }
    return found;
}

std::vector<Position> BoardLogicalState::find_all_vacant_tiles() const {
    return find_all_tiles_by_characteristic([](const TileState& tile) { return tile.tile_value_is_vacant(); });
}

std::vector<Position> BoardLogicalState::find_all_movable_tiles() const {
    return find_all_tiles_by_characteristic([](const TileState& tile) { return tile.can_be_moved(); });
}

BoardLogicalState::FoundPosition BoardLogicalState::find_tile_with_value(std::string_view value) const {
    for (int32_t y = 0; y < _vertical_size; ++y) {
        for (int32_t x = 0; x < _horizontal_size; ++x) {
            const TileReference& tile = board_get_tile(x, y);
            // Values need not be unique: with duplicates, the scan order decides which cell is
            // returned.
            if (tile && tile->_tile_value == value) return {true, {x, y}};
        }
    }
    return {};
}

BoardLogicalState::FoundPosition BoardLogicalState::find_tile_in_board(const TileReference& tile) const {
    // An empty reference would otherwise compare equal to the first empty cell and be reported as
    // found.
    if (!tile) return {};
    for (int32_t y = 0; y < _vertical_size; ++y) {
        for (int32_t x = 0; x < _horizontal_size; ++x) {
            if (board_get_tile(x, y) == tile) return {true, {x, y}};
        }
    }
    return {};
}

std::string BoardLogicalState::ToString() const {
    std::string text;
    for (int32_t y = 0; y < _vertical_size; ++y) {
        for (int32_t x = 0; x < _horizontal_size; ++x) {
            const TileReference& tile = board_get_tile(x, y);
            // The row is printed before the column, the reverse of the (x, y) order in Position.
            // An empty cell prints no value.
            text += "[" + std::to_string(y) + "][" + std::to_string(x) + "]: " + (tile ? tile->_tile_value : "") + "; ";
        }
        text += "\n";
    }
    return text;
}

}  // namespace model
