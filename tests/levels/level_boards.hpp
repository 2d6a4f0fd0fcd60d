#pragma once
// Boards from authored level data, and the shuffle a level starts from, by the board's own rules:
// the difficulty's random slides, then single slides while the board still reads solved.
#include <cstdint>

#include "board/board_objects_control.hpp"
#include "board/board_rules.hpp"
#include "model/board_data_for_level.hpp"
#include "model/board_logical_state.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

namespace levels_test {

inline model::BoardLogicalState board_from(const model::BoardDataForLevel& data) {
    return BoardObjectsControl::board_data_to_board_state(data);
}

inline bool is_solved(model::SolutionVerifierEquationByLines& verifier, const model::BoardLogicalState& board) {
    model::SolutionIndication indication;
    return verifier.is_valid_solution(board, {}, indication);
}

// The authored board shuffled for play, verified against the authored board as board building does.
inline model::BoardLogicalState shuffled_for_play(const model::BoardDataForLevel& data, float difficulty,
                                                  int32_t seed) {
    model::BoardLogicalState board = board_from(data);
    model::SolutionVerifierEquationByLines verifier;
    verifier.set_proper_solution(board);
    board.shuffle(board_rules::shuffle_steps_for_difficulty(difficulty), seed);
    board_rules::shuffle_while_solved(board, verifier, seed);
    return board;
}

}  // namespace levels_test
