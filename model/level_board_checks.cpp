/*
 * Turns an authored board into a logical one and runs the level checks from cheap to costly: side
 * lengths, cell count, single cells and the frame, what the board holds as a whole, and last the
 * equation verifier. The first check that fails ends the run and its text is the answer; no text
 * means the board passed. The order matters, because the logical board is built only once the cell
 * count is known to fit the sizes, and the later checks read that board.
 */
#include "model/level_board_checks.hpp"

#include "model/solution_verifier_equation_by_lines.hpp"

namespace model {

namespace {

std::string cell_name(int32_t v, int32_t h) {
    return "row " + std::to_string(v) + ", column " + std::to_string(h);
}

// A cell string no form of the grammar reads, or a line piece whose ends are not the five the line
// codes name ("@@" reads as a line piece that leads nowhere).
bool is_unknown_cell(const TileState& tile) {
    if (tile.tile_value_is_impossible()) return true;
    // Only line pieces need the look at their ends; a readable cell of another kind is known
    // already.
    if (!tile.tile_value_is_line()) return false;
    const auto is_end = [](const std::string& end) {
        for (const std::string_view code : {TileState::tile_value_line_edge, TileState::tile_value_line_left,
                                            TileState::tile_value_line_right, TileState::tile_value_line_up,
                                            TileState::tile_value_line_down}) {
            if (end == code) return true;
        }
        return false;
    };
    // One unknown end is enough to refuse the piece.
    return !is_end(tile._line_start) || !is_end(tile._line_end);
}

}  // namespace

// Does not compare the cell count with the sizes; level_board_problem does that before calling it.
// Cells are read as (row, column) but positions are built as {column, row}.
BoardLogicalState board_logical_state_from(const BoardDataForLevel& board_data) {
    BoardLogicalState state(board_data._vertical_size, board_data._horizontal_size);
    for (int32_t v = 0; v < board_data._vertical_size; ++v)
        for (int32_t h = 0; h < board_data._horizontal_size; ++h)
            state.board_set_tile({h, v}, std::make_shared<TileState>(board_data.get_cell(v, h), Position{h, v}));
    return state;
}

// Both limits are inclusive and the sides are tested separately, so 3 x 14 passes, while 2 x 5
// gives "size 2 x 5 is outside 3 x 3 to 14 x 14". The 64-bit parameters let a caller test a size
// before narrowing it.
std::optional<std::string> level_board_size_problem(int64_t columns, int64_t rows) {
    if (columns >= level_board_side_min && rows >= level_board_side_min && columns <= level_board_side_max &&
        rows <= level_board_side_max) {
        return std::nullopt;
    }
    const auto side = [](int32_t n) { return std::to_string(n) + " x " + std::to_string(n); };
    return "size " + std::to_string(columns) + " x " + std::to_string(rows) + " is outside " +
           side(level_board_side_min) + " to " + side(level_board_side_max);
}

std::optional<std::string> level_board_problem(const BoardDataForLevel& board_data) {
    const int32_t width = board_data._horizontal_size;
    const int32_t height = board_data._vertical_size;
    if (auto problem = level_board_size_problem(width, height)) return problem;
    // A 5 x 4 board with 19 cells stops here with "19 cells for 5 x 4".
    if (static_cast<int64_t>(board_data._board_data.size()) != int64_t{width} * height) {
        return std::to_string(board_data._board_data.size()) + " cells for " + std::to_string(width) + " x " +
               std::to_string(height);
    }
    const BoardLogicalState board = board_logical_state_from(board_data);
    for (int32_t v = 0; v < height; ++v) {
        for (int32_t h = 0; h < width; ++h) {
            const TileState& tile = *board.board_get_tile(h, v);
            // Tested before the frame rule, so an unreadable string on the frame is reported as
            // unknown and not as a missing border. Rows and columns in the messages count from 0.
            if (is_unknown_cell(tile)) {
                return cell_name(v, h) + ": \"" + board_data.get_cell(v, h) + "\" is not a cell the game knows";
            }
            const bool frame = v == 0 || h == 0 || v == height - 1 || h == width - 1;
            if (frame && !tile.tile_value_is_border()) return cell_name(v, h) + ": the frame is not all border cells";
        }
    }

    // One pass gathers three facts and the answers come after it, so the message depends on the
    // order of the tests below and not on where the cells lie.
    bool has_vacant = false;
    bool movable_next_to_vacant = false;
    bool has_values = false;
    for (int32_t v = 0; v < height; ++v) {
        for (int32_t h = 0; h < width; ++h) {
            const TileState& tile = *board.board_get_tile(h, v);
            has_values = has_values || tile.has_face_with_data();
            if (!tile.tile_value_is_vacant()) continue;
            has_vacant = true;
            for (const auto direction : board._move_directions_without_stay_list) {
                const TileReference near = board.board_get_neighboring_tile_state({h, v}, direction);
                // The neighbour may be an empty reference, so it is tested before it is asked.
                movable_next_to_vacant = movable_next_to_vacant || (near && near->can_be_moved());
            }
        }
    }
    if (!has_vacant) return std::string("no vacant cell");
    if (!movable_next_to_vacant) return std::string("no movable tile next to a vacant cell");
    // Needed before the verifier runs: it skips rows without value text, so a board with no values
    // at all would pass there.
    if (!has_values) return std::string("no row holds an equation");

    SolutionVerifierEquationByLines verifier;
    // The board serves as its own proper solution, so the sizes agree and only the rows can fail.
    // The outside list is empty and the indication is not used afterwards.
    verifier.set_proper_solution(board);
    SolutionIndication indication;
    if (!verifier.is_valid_solution(board, {}, indication)) {
        return std::string("the solved board does not read as true equations");
    }
    return std::nullopt;
}

}  // namespace model
