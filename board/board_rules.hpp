#pragma once
// Pure rules of the board in the scene: cell geometry, the number of shuffle slides for a
// difficulty, the level seed mix and the choice of frame piece for a border cell.
#include <cstdint>
#include <functional>

namespace model {
class BoardLogicalState;
class SolutionVerifierInterface;
}  // namespace model

namespace board_rules {

constexpr float tile_size = 1.8f;       // one cell, world units
constexpr float tile_size_half = 0.9f;  // half a cell
constexpr float frame_piece_offset = 0.45f;

// A single-precision value taken to the nearest integer, halves to the even neighbour.
int32_t nearest(float value);

// Slides for difficulty d in [0, 1]: the product in single precision, the exponential in double,
// the result taken to the nearest integer with halves to even. Below zero means "no slide".
int shuffle_steps_for_difficulty(float difficulty_normalized);

// After the random slides: while the verifier still accepts the board, one more single slide with
// seed random_seed + i (i = 0, 1, ...), at most 100 of them; the board is not verified after the
// 100th. Returns the slides made.
int32_t shuffle_while_solved(model::BoardLogicalState& board, model::SolutionVerifierInterface& verifier,
                             int32_t random_seed);

// unique = L + F * (L * 2032532738 + 76752719), wrapping in 32 bits.
int32_t mix_level_seed(int32_t level_seed, int32_t flavor_seed);

// Which template a border cell takes, whether it is turned 90 degrees about the view axis and how
// far it is pushed towards the inner cells.
enum class FramePiece { full, half, quarter };
struct FramePieceChoice {
    FramePiece piece = FramePiece::full;
    bool rotated = false;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
};
// out_or_border(h, v) tells whether a cell is off the board or a border cell.
FramePieceChoice frame_piece_for_cell(int h, int v, const std::function<bool(int, int)>& out_or_border);

}  // namespace board_rules
