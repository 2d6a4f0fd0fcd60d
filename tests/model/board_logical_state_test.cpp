/*
 * Checks the board's rules for sliding tiles, its index conversions, its neighbour lookups and
 * searches, and its text form. Boards are built by make_board from rows of strings, where an empty
 * string is the vacant cell that tiles slide into. Positions are (x, y), column first, while the
 * rows are indexed by y and then x. A move query only reports a direction and the tiles to move;
 * the board itself is left as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/board_logical_state.hpp"
#include "test_boards.hpp"

using model::BoardLogicalState;
using model::Position;
using MoveDirection = model::BoardLogicalState::MoveDirection;
using model_test::make_board;

namespace {

// One board, the tile touched on it and the run of tiles expected to move.
struct RunCase {
    std::string name;
    model_test::Rows rows;
    Position touched;
    bool found;
    MoveDirection direction;
    // Ordered from the tile beside the vacant cell back to the touched one, so that moving them in
    // this order always puts a tile into a cell that has just become free.
    std::vector<Position> list;  // only compared when found
};

// In the three-tile case the vacant cell is at x = 3 and the touch at x = 0, so the list runs 2,
// 1, 0. "blank" is an ordinary movable tile there, unlike the empty string. The first two cases
// fix which direction wins when several are open: right before down, and left before right.
const std::vector<RunCase> run_cases = {
    {"vacant right and below: right comes first",
     {{"1", ""}, {"", "2"}}, {0, 0}, true, MoveDirection::right, {{0, 0}}},
    {"vacant left and right: left comes first",
     {{"", "1", ""}}, {1, 0}, true, MoveDirection::left, {{1, 0}}},
    {"three tiles run to the vacant cell on the right",
     {{"1", "+", "blank", "", "border"}}, {0, 0}, true, MoveDirection::right, {{2, 0}, {1, 0}, {0, 0}}},
    {"run upwards through a column",
     {{"border", ""}, {"border", "2"}, {"border", "3"}}, {1, 2}, true, MoveDirection::up, {{1, 1}, {1, 2}}},
    {"an immovable tile interrupts the run",
     {{"1", "immovable_2", ""}}, {0, 0}, false, MoveDirection::stay, {}},
    {"a border ends the run", {{"1", "2", "border", ""}}, {0, 0}, false, MoveDirection::stay, {}},
    {"the edge of the board ends the run", {{"1", "2", "3"}}, {1, 0}, false, MoveDirection::stay, {}},
    {"an invisible cell ends the run", {{"", "invisible", "1"}}, {2, 0}, false, MoveDirection::stay, {}},
    {"an immovable tile does not move", {{"immovable_5", ""}}, {0, 0}, false, MoveDirection::stay, {}},
    {"a vacant cell itself does not move", {{"", ""}}, {0, 0}, false, MoveDirection::stay, {}},
};

}  // namespace

TEST(BoardMoves, MovableRuns) {
    for (const auto& c : run_cases) {
        SCOPED_TRACE(c.name);
        const BoardLogicalState board = make_board(c.rows);
        const auto run = board.tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles(c.touched);
        EXPECT_EQ(run.is_found_moving_direction, c.found);
        // The direction and list of a failed query are left to the check after the loop.
        if (!c.found) continue;
        EXPECT_EQ(run.move_direction, c.direction);
        EXPECT_EQ(run.tiles_that_can_move_list_from_near_vacant_to_initial_tile, c.list);
    }
    // A tile that cannot move reports stay and an empty list.
    const auto stuck = make_board({{"border", ""}})
                           .tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles({0, 0});
    EXPECT_EQ(stuck.move_direction, MoveDirection::stay);
    EXPECT_TRUE(stuck.tiles_that_can_move_list_from_near_vacant_to_initial_tile.empty());
}

TEST(BoardMoves, EmptyCellsNeitherMoveNorTakeTiles) {
    BoardLogicalState board = make_board({{"1", "2", ""}});
    // A null cell holds no tile at all, whereas a vacant cell holds a tile with an empty value.
    // With the 2 still in place, the 1 could have pushed it into the vacant cell; the gap ends the
    // run.
    board.board_set_tile({1, 0}, nullptr);
    EXPECT_FALSE(board.tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles({0, 0})
                     .is_found_moving_direction);
    EXPECT_FALSE(board.tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles({1, 0})
                     .is_found_moving_direction);
    EXPECT_EQ(board.tile_check_can_move_into_vacant({0, 0}), MoveDirection::stay);
}

TEST(BoardMoves, SingleSlideIntoVacant) {
    const BoardLogicalState board = make_board({{"border", "", "border"}, {"", "1", ""}, {"border", "", "border"}});
    // All four neighbours are vacant, so this fixes the choice: left is taken first. The border
    // cell checked next also has a vacant neighbour but must stay.
    EXPECT_EQ(board.tile_check_can_move_into_vacant({1, 1}), MoveDirection::left);
    EXPECT_EQ(board.tile_check_can_move_into_vacant({0, 0}), MoveDirection::stay);
    EXPECT_EQ(make_board({{"1", "2"}, {"3", ""}}).tile_check_can_move_into_vacant({1, 0}), MoveDirection::down);
}

TEST(BoardLogicalState, CopiesShareTilesButNotGrids) {
    BoardLogicalState board = make_board({{"1", "2", "3"}});
    // The copy gets its own grid of references to the same tile objects, so a swap in it does not
    // rearrange the original.
    BoardLogicalState copy(board);
    copy.swap_tiles({0, 0}, {2, 0});
    EXPECT_EQ(board.board_get_tile(0, 0)->_tile_value, "1");
    EXPECT_EQ(copy.board_get_tile(0, 0)->_tile_value, "3");
    EXPECT_EQ(copy.board_get_tile(0, 0), board.board_get_tile(2, 0));  // the same object
    // Tile positions follow the board that moved them last.
    EXPECT_EQ(board.board_get_tile(0, 0)->_tile_position, (Position{2, 0}));
    EXPECT_EQ(board.board_get_tile(2, 0)->_tile_position, (Position{0, 0}));
}

TEST(BoardLogicalState, IndexesAndBounds) {
    const BoardLogicalState board(3, 5);  // 3 rows, 5 columns
    // On a board 5 wide, index 7 is 1 * 5 + 2, so y = 1 and x = 2. The overload taking two ints
    // expects the row first, the reverse of Position.
    EXPECT_EQ(board.convert_indexes_1d_to_2d(7), (Position{2, 1}));
    EXPECT_EQ(board.convert_indexes_2d_to_1d(Position{2, 1}), 7);
    EXPECT_EQ(board.convert_indexes_2d_to_1d(1, 2), 7);  // (vertical, horizontal)
    // Internal indexes leave out the one-cell frame: the inside is 5 - 2 = 3 wide, so (2, 2)
    // becomes (2 - 1) * 3 + (2 - 1) = 4.
    EXPECT_EQ(board.convert_internal_indexes_2d_to_1d(Position{2, 2}), 4);
    EXPECT_EQ(board.board_horizontal_max_index(), 4);
    EXPECT_EQ(board.board_vertical_max_index(), 2);
    EXPECT_TRUE(board.is_position_on_board(4, 2));
    EXPECT_FALSE(board.is_position_on_board(2, 4));
    EXPECT_FALSE(board.is_position_on_board(Position{-1, 0}));
    EXPECT_FALSE(board.is_inside_board(model::TileReference()));
    EXPECT_EQ(BoardLogicalState::_invalid_position_in_board, (Position{-1, -1}));
}

TEST(BoardLogicalState, Neighbours) {
    const BoardLogicalState board = make_board({{"1", "2"}, {"3", "4"}});
    const auto right = board.board_get_neighboring_tile_position_if_on_board({0, 0}, MoveDirection::right);
    EXPECT_TRUE(right.found);
    EXPECT_EQ(right.position, (Position{1, 0}));
    const auto off = board.board_get_neighboring_tile_position_if_on_board({0, 0}, MoveDirection::up);
    EXPECT_FALSE(off.found);
    // When there is no neighbour the starting position comes back, which looks like a valid cell,
    // so callers must test found first.
    EXPECT_EQ(off.position, (Position{0, 0}));
    EXPECT_FALSE(board.board_get_neighboring_tile_position_if_on_board({0, 0}, MoveDirection::stay).found);
    EXPECT_EQ(board.board_get_neighboring_tile_state({0, 0}, MoveDirection::down)->_tile_value, "3");
    EXPECT_EQ(board.board_get_neighboring_tile_state({0, 0}, MoveDirection::left), nullptr);
    EXPECT_TRUE(BoardLogicalState::are_neighbors({1, 1}, {1, 2}));
    EXPECT_FALSE(BoardLogicalState::are_neighbors({1, 1}, {2, 2}));
    // Positive y points down, and when both parts are equally large the vertical one wins.
    EXPECT_EQ(BoardLogicalState::directional_vector_to_direction(1.0f, 1.0f), MoveDirection::down);
    EXPECT_EQ(BoardLogicalState::directional_vector_to_direction(-1.0f, 0.0f), MoveDirection::left);
    EXPECT_EQ(BoardLogicalState::directional_vector_to_direction(0.0f, 0.0f), MoveDirection::stay);
}

TEST(BoardLogicalState, Searches) {
    BoardLogicalState board = make_board({{"5", "2", "+"}, {"2", "", "2"}});
    const auto two = board.find_tile_with_value("2");
    EXPECT_TRUE(two.found);
    // The search goes row by row, so the 2 at (1, 0) is met before the one at (0, 1).
    EXPECT_EQ(two.position, (Position{1, 0}));
    EXPECT_FALSE(board.find_tile_with_value("9").found);

    const auto lower_two = board.board_get_tile(0, 1);
    const auto found = board.find_tile_in_board(lower_two);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.position, (Position{0, 1}));  // identity, not the first equal tile
    // A new tile with an equal value is not found, because the search compares objects and not
    // values.
    EXPECT_FALSE(board.find_tile_in_board(std::make_shared<model::TileState>("2", Position{})).found);

    const auto numbers =
        board.find_all_tiles_by_characteristic([](const model::TileState& t) { return t.tile_value_is_number(); });
    EXPECT_EQ(numbers, (std::vector<Position>{{0, 0}, {1, 0}, {0, 1}, {2, 1}}));
    board.board_set_tile({2, 0}, nullptr);
    // Called without a condition, the search returns the cells that hold no tile; the vacant cell
    // at (1, 1) is not among them.
    EXPECT_EQ(board.find_all_tiles_by_characteristic(), (std::vector<Position>{{2, 0}}));
}

TEST(BoardLogicalState, TextForm) {
    const BoardLogicalState board = make_board({{"1", ""}, {"\u00D7", "border"}});
    // The brackets hold row and then column. A border cell prints as empty, just like a vacant
    // one, so this text cannot tell the two apart.
    EXPECT_EQ(board.ToString(), "[0][0]: 1; [0][1]: ; \n[1][0]: \u00D7; [1][1]: ; \n");
    EXPECT_EQ(BoardLogicalState().ToString(), "");
}
