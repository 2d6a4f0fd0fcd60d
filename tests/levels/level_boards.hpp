#pragma once
// Boards from authored level data, and the shuffle a level starts from, as board building makes
// them: the difficulty's random slides, then single slides (seed, seed + 1, ...) while the board
// still reads solved, at most 100.
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/board_data_for_level.hpp"
#include "model/board_logical_state.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

namespace levels_test {

inline model::BoardLogicalState board_from(const model::BoardDataForLevel& data) {
    model::BoardLogicalState board(data._vertical_size, data._horizontal_size);
    for (int32_t v = 0; v < data._vertical_size; ++v) {
        for (int32_t h = 0; h < data._horizontal_size; ++h) {
            board.board_set_tile({h, v}, std::make_shared<model::TileState>(data.get_cell(v, h), model::Position{h, v}));
        }
    }
    return board;
}

// round(e^(10.7524 d) * 0.6419230103492737 - 3.739449977874756), halves to even: 7 at 0.263, 135 at 0.5.
inline int32_t shuffle_steps_for(float difficulty) {
    const float x = difficulty * 10.7524f;
    const double p = std::exp(static_cast<double>(x));
    const float v = static_cast<float>(p * 0.6419230103492737 - 3.739449977874756);
    return static_cast<int32_t>(std::nearbyint(v));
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
    board.shuffle(shuffle_steps_for(difficulty), seed);
    for (int32_t i = 0; i < 100; ++i) {
        if (!is_solved(verifier, board)) break;
        board.shuffle(1, static_cast<int32_t>(static_cast<uint32_t>(seed) + static_cast<uint32_t>(i)));
    }
    return board;
}

}  // namespace levels_test
