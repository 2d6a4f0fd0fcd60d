/*
 * Computes the numbers and choices a board is set up with: slide counts, mixed seeds and border
 * pieces. Everything comes in through the arguments and nothing is kept between calls, so the
 * functions have no required order. Only shuffle_while_solved changes its input, the board it is
 * given.
 */
#include "board/board_rules.hpp"

#include <cmath>

#include "model/board_logical_state.hpp"
#include "model/solution_indication.hpp"
#include "model/solution_verifier_interface.hpp"

namespace board_rules {

// nearbyint follows the default rounding mode: halves go to the even neighbour.
int32_t nearest(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

int shuffle_steps_for_difficulty(float difficulty_normalized) {
    // The curve is exponential: difficulty 0 gives -3, 0.5 gives 135 and 1 about 30000, so small
    // changes near the top add thousands of slides.
    const float x = difficulty_normalized * 10.7524f;
    const double p = std::exp(static_cast<double>(x));
    const float v = static_cast<float>(p * 0.6419230103492737 - 3.739449977874756);
    return nearest(v);
}

int32_t shuffle_while_solved(model::BoardLogicalState& board, model::SolutionVerifierInterface& verifier,
                             int32_t random_seed) {
    int32_t slides = 0;
    // Adding i gives each retry its own seed: with seed 7 and a board accepted twice, the slides
    // use 7 and 8 and the result is 2.
    for (int32_t i = 0; i < 100; ++i) {
        model::SolutionIndication indication;
        if (!verifier.is_valid_solution(board, {}, indication)) break;
        // Unsigned: the seed may wrap.
        board.shuffle(1, static_cast<int32_t>(static_cast<uint32_t>(random_seed) + static_cast<uint32_t>(i)));
        ++slides;
    }
    return slides;
}

int32_t mix_level_seed(int32_t level_seed, int32_t flavor_seed) {
    // Unsigned arithmetic: the mix is meant to wrap, and signed overflow would be undefined.
    const uint32_t l = static_cast<uint32_t>(level_seed);
    const uint32_t f = static_cast<uint32_t>(flavor_seed);
    // A flavor_seed of 0 keeps level_seed unchanged; level 2 with flavor 1 gives 4141818197, which
    // is -153149099 once signed.
    const uint32_t mixed = l + f * (l * 2032532738u + 76752719u);
    return static_cast<int32_t>(mixed);
}

FramePieceChoice frame_piece_for_cell(int h, int v, const std::function<bool(int, int)>& out_or_border) {
    const bool up = out_or_border(h, v - 1);
    const bool down = out_or_border(h, v + 1);
    const bool left = out_or_border(h - 1, v);
    const bool right = out_or_border(h + 1, v);
    FramePieceChoice choice;
    // Inner cells on two opposite sides leave no single side to push towards, so the full piece
    // stays centred.
    if ((!up && !down) || (!left && !right)) return choice;
    if (up && down && left && right) {
        // No side neighbour is inner, so only a diagonal can set the offset; if several are inner,
        // the last match wins.
        choice.piece = FramePiece::quarter;
        if (!out_or_border(h - 1, v - 1)) choice.offset_x = -frame_piece_offset, choice.offset_y = frame_piece_offset;
        if (!out_or_border(h + 1, v - 1)) choice.offset_x = frame_piece_offset, choice.offset_y = frame_piece_offset;
        if (!out_or_border(h - 1, v + 1)) choice.offset_x = -frame_piece_offset, choice.offset_y = -frame_piece_offset;
        if (!out_or_border(h + 1, v + 1)) choice.offset_x = frame_piece_offset, choice.offset_y = -frame_piece_offset;
        return choice;
    }
    choice.piece = FramePiece::half;
    // For a cell whose only inner neighbour is below, the half piece is rotated and shifted by (0,
    // -0.45).
    choice.rotated = !up || !down;
    if (!up) choice.offset_x = 0.0f, choice.offset_y = frame_piece_offset;
    if (!down) choice.offset_x = 0.0f, choice.offset_y = -frame_piece_offset;
    if (!left) choice.offset_x = -frame_piece_offset, choice.offset_y = 0.0f;
    if (!right) choice.offset_x = frame_piece_offset, choice.offset_y = 0.0f;
    return choice;
}

}  // namespace board_rules
