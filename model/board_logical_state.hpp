#pragma once
// The logical board: a grid of shared tile references with the game's rules of position,
// neighbourhood and movement. It knows nothing of the scene.
//
// Coordinates: Position{x = column from the left, y = row from the top}. The one-dimensional index
// of a cell is x + y * width. Watch the argument order of the two-integer forms: board_get_tile and
// is_position_on_board take (horizontal, vertical); the convert_* forms take (vertical, horizontal).
//
// Copying a board is shallow: the copy has its own grid but holds the same TileState objects, so a
// tile's _tile_position names its cell on whichever board placed it last.
//
// Positions handed to board_get_tile, board_set_tile and swap_tiles must lie on the board (test with
// is_position_on_board, or use positions from this class's searches and neighbour operations).
// Boards built from authored data hold a tile in every cell; an empty cell is tolerated everywhere
// and counts as neither movable nor vacant.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/position.hpp"
#include "model/tile_state.hpp"

namespace model {

class BoardLogicalState {
public:
    using TileType = model::TileType;

    enum class MoveDirection : int32_t {
        stay = 0,
        left = 1,   // (x - 1, y)
        right = 2,  // (x + 1, y)
        up = 3,     // (x, y - 1)
        down = 4,   // (x, y + 1)
    };

    // Answer of the neighbour and search operations; position is (0, 0) when nothing was found.
    struct FoundPosition {
        bool found = false;
        Position position;
    };

    // The run of tiles a touch slides. On success the list runs from the tile next to the vacant
    // cell back to the touched tile, so moving each listed tile one cell in move_direction, in list
    // order, never moves a tile into an occupied cell.
    struct MovableRun {
        bool is_found_moving_direction = false;
        MoveDirection move_direction = MoveDirection::stay;
        std::vector<Position> tiles_that_can_move_list_from_near_vacant_to_initial_tile;
    };

    static constexpr Position _invalid_position_in_board{-1, -1};

    // [stay, left, right, up, down] and [left, right, up, down]: the order directions are tried in.
    std::vector<MoveDirection> _move_directions_all_list{MoveDirection::stay, MoveDirection::left,
                                                         MoveDirection::right, MoveDirection::up,
                                                         MoveDirection::down};
    std::vector<MoveDirection> _move_directions_without_stay_list{MoveDirection::left, MoveDirection::right,
                                                                  MoveDirection::up, MoveDirection::down};

    // No grid, sizes 0.
    BoardLogicalState() = default;
    // A grid of that many rows and columns, every cell empty.
    BoardLogicalState(int32_t vertical_size, int32_t horizontal_size);
    // Shallow copies (see above).
    BoardLogicalState(const BoardLogicalState&) = default;
    BoardLogicalState& operator=(const BoardLogicalState&) = default;
    BoardLogicalState(BoardLogicalState&&) noexcept = default;
    BoardLogicalState& operator=(BoardLogicalState&&) noexcept = default;

    // Width, height, and the largest column and row index.
    int32_t board_size_horizontal() const { return _horizontal_size; }
    int32_t board_size_vertical() const { return _vertical_size; }
    int32_t board_horizontal_max_index() const { return _horizontal_size - 1; }
    int32_t board_vertical_max_index() const { return _vertical_size - 1; }

    // x + y * width, and back.
    int32_t convert_indexes_2d_to_1d(int32_t vertical, int32_t horizontal) const {
        return horizontal + vertical * _horizontal_size;
    }
    int32_t convert_indexes_2d_to_1d(Position position) const { return convert_indexes_2d_to_1d(position.y, position.x); }
    Position convert_indexes_1d_to_2d(int32_t index) const;
    // Row-major index inside a one-cell frame: (x - 1) + (y - 1) * (width - 2).
    int32_t convert_internal_indexes_2d_to_1d(int32_t vertical, int32_t horizontal) const {
        return (horizontal - 1) + (vertical - 1) * (_horizontal_size - 2);
    }
    int32_t convert_internal_indexes_2d_to_1d(Position position) const {
        return convert_internal_indexes_2d_to_1d(position.y, position.x);
    }

    // The tile in a cell on the board (may be empty).
    const TileReference& board_get_tile(int32_t horizontal, int32_t vertical) const {
        return _board_data_state[static_cast<size_t>(horizontal + vertical * _horizontal_size)];
    }
    const TileReference& board_get_tile(Position position) const { return board_get_tile(position.x, position.y); }
    // Stores the reference and, when there is a tile, sets its _tile_position to the cell.
    void board_set_tile(Position position, TileReference tile);
    // Exchanges two cells' contents; both tiles' _tile_position follow.
    void swap_tiles(Position first, Position second);

    // 0 <= x < width and 0 <= y < height.
    bool is_position_on_board(int32_t horizontal, int32_t vertical) const {
        return horizontal >= 0 && horizontal < _horizontal_size && vertical >= 0 && vertical < _vertical_size;
    }
    bool is_position_on_board(Position position) const { return is_position_on_board(position.x, position.y); }
    bool is_inside_board(Position position) const { return is_position_on_board(position); }
    // False for an empty reference; otherwise whether the tile's _tile_position is on the board.
    bool is_inside_board(const TileReference& tile) const;

    // The neighbour's cell when it is on the board; `stay` and off-board give {false, (0, 0)}.
    FoundPosition board_get_neighboring_tile_position_if_on_board(Position position, MoveDirection direction) const;
    // The neighbour's tile, or empty when the neighbour is off the board.
    TileReference board_get_neighboring_tile_state(Position position, MoveDirection direction) const;
    // |dx| + |dy| == 1.
    static bool are_neighbors(Position first, Position second);
    // down when y > 0, else up when y < 0, else right when x > 0, else left when x < 0, else stay.
    static MoveDirection directional_vector_to_direction(float x, float y);

    // The run a touch on this cell slides: directions tried left, right, up, down; the first one
    // whose walk over movable tiles ends at a vacant cell wins.
    MovableRun tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles(
        Position initial_position) const;
    // The first direction (left, right, up, down) with a vacant neighbour, or stay when there is none
    // or the tile there cannot move.
    MoveDirection tile_check_can_move_into_vacant(Position position) const;

    // Searches scan rows from the top, columns from the left.
    // Cells whose tile satisfies the predicate; with no predicate, the empty cells.
    std::vector<Position> find_all_tiles_by_characteristic(
        const std::function<bool(const TileState&)>& predicate = {}) const;
    // The first cell whose tile's value text equals the text.
    FoundPosition find_tile_with_value(std::string_view value) const;
    // The first cell holding that very object (identity, not equality).
    FoundPosition find_tile_in_board(const TileReference& tile) const;

    // Turns a solved board into a puzzle by `steps` random slides of single tiles into neighbouring
    // vacant cells, reproducibly from `seed` (same board, steps and seed, same result), so the board
    // stays solvable. Re-seeds the engine's global generator on every call, even with no steps or no
    // vacant cell, and makes exactly four draws per step, whether or not a tile moves. A vacant cell
    // with no movable neighbour is dropped and not chosen again during the call.
    void shuffle(int32_t steps, int32_t seed) { shuffle_with_slides(steps, seed); }

    // "[row][column]: value; " for every cell, a line feed after each row; "" for an empty board.
    std::string ToString() const;

private:
    friend struct BoardLogicalStateTestAccess;

    void shuffle_with_slides(int32_t steps, int32_t seed);
    // The alternative: exchanges two distinct movable tiles per step (two draws), so the cells that
    // hold movable tiles never change.
    void shuffle_with_swaps(int32_t steps, int32_t seed);
    int32_t encode_position_to_unique_number(Position position) const { return convert_indexes_2d_to_1d(position); }
    Position decode_unique_number_to_position(int32_t number) const { return convert_indexes_1d_to_2d(number); }
    std::vector<Position> find_all_vacant_tiles() const;
    std::vector<Position> find_all_movable_tiles() const;

    // Row-major: the cell [row, column] is entry column + row * width.
    std::vector<TileReference> _board_data_state;
    int32_t _vertical_size = 0;
    int32_t _horizontal_size = 0;
};

// Position of the neighbour in a direction, whether or not it is on a board.
Position neighbor_position(Position position, BoardLogicalState::MoveDirection direction);

}  // namespace model
