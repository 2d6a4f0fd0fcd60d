/*
 * Decides whether a board counts as solved under five alternative rules. Each rule first clears
 * the caller's indication, so approvals from an earlier check cannot mix with this one, and then
 * returns its verdict. Exact and Sequence compare tiles with the solved board and reject a board
 * of another size at once; Empty and UntilCertainTilesReached judge by tile content alone, and
 * Never looks at nothing.
 */
#include "model/solution_verifiers_simple.hpp"

#include <algorithm>

namespace model {

// Scans the board's own size, since the solved board plays no part here. Empty references and
// tiles without data, such as blank or border, are passed over; the first tile with data ends the
// scan.
bool SolutionVerifierEmpty::is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList,
                                              SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    for (int32_t y = 0; y < board_logical_state.board_size_vertical(); ++y) {
        for (int32_t x = 0; x < board_logical_state.board_size_horizontal(); ++x) {
            const TileReference& tile = board_logical_state.board_get_tile(x, y);
            if (tile && tile->has_face_with_data()) return false;
        }
    }
    return true;
}

bool SolutionVerifierExact::is_valid_solution(const BoardLogicalState& board_logical_state,
                                              OutsideTilesList outside_list,
                                              SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    if (!sizes_match(board_logical_state)) return false;
    // A mismatch only lowers this flag and the scan goes on, so the indication lists every
    // matching cell even when the result is false. Two empty references compare equal and are
    // approved too.
    bool valid = true;
    for (int32_t y = 0; y < height(); ++y) {
        for (int32_t x = 0; x < width(); ++x) {
            if (board_logical_state.board_get_tile(x, y) == _proper_solution.board_get_tile(x, y)) {
                solution_indication.approved_add({x, y});
            } else {
                valid = false;
            }
        }
    }
    // Data left outside the board turns the verdict to false but keeps the approvals already
    // written.
    return valid && !is_outside_holding_data(outside_list);
}

bool SolutionVerifierNever::is_valid_solution(const BoardLogicalState&, OutsideTilesList,
                                              SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    return false;
}

int32_t SolutionVerifierSequence::find_next_number_in_board(const BoardLogicalState& board, int32_t after_index,
                                                            int32_t width, int32_t height) {
    // Indexes count cells row by row: with width 3, index 5 is x = 2, y = 1. Starting one past
    // after_index keeps the caller from getting the same cell twice; -1 means no number is left.
    for (int32_t index = after_index + 1; index < width * height; ++index) {
        const TileReference& tile = board.board_get_tile(index % width, index / width);
        if (tile && tile->tile_value_is_number()) return index;
    }
    return -1;
}

bool SolutionVerifierSequence::is_valid_solution(const BoardLogicalState& board_logical_state,
                                                 OutsideTilesList outside_list,
                                                 SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    if (!sizes_match(board_logical_state) || is_outside_holding_data(outside_list)) return false;
    // Each number of the solved board takes the next number of the played board. If the solved
    // board holds 3 then 5 and the board reads 3, +, 5, the cursor goes from -1 to 0 and then 2,
    // passing over the operator.
    int32_t cursor = -1;
    for (int32_t y = 0; y < height(); ++y) {
        for (int32_t x = 0; x < width(); ++x) {
            const TileReference& expected = _proper_solution.board_get_tile(x, y);
            if (!expected || !expected->tile_value_is_number()) continue;
            cursor = find_next_number_in_board(board_logical_state, cursor, width(), height());
            if (cursor < 0) return false;
            if (board_logical_state.board_get_tile(cursor % width(), cursor / width()) != expected) return false;
        }
    }
    return true;
}

bool SolutionVerifierUntilCertainTilesReached::is_valid_solution(const BoardLogicalState& board_logical_state,
                                                                 OutsideTilesList,
                                                                 SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    // Sizes take no part in the verdict; the scan covers the solved board's size, kept on the board.
    const int32_t scan_height = std::min(height(), board_logical_state.board_size_vertical());
    const int32_t scan_width = std::min(width(), board_logical_state.board_size_horizontal());
    for (int32_t y = 0; y < scan_height; ++y) {
        for (int32_t x = 0; x < scan_width; ++x) {
            const TileReference& tile = board_logical_state.board_get_tile(x, y);
            // The comparison is strict: 5 does not count, 6 does. A number too large for the
            // integer field holds -1, so it does not count either.
            if (tile && tile->tile_value_is_number() && tile->_tile_int_value > value_threshold)
                solution_indication.approved_add({x, y});
        }
    }
    return solution_indication.approved_size() > 1;
}

}  // namespace model
