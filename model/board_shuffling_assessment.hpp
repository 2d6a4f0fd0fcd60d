#pragma once
// How far a shuffled board is from its solution, for the shuffle-quality check. Both scores expect
// the two boards to have the same size and are 0 for a board without rows.
#include <cstdint>

#include "model/board_logical_state.hpp"

namespace model {

class BoardShufflingAssessment {
public:
    virtual ~BoardShufflingAssessment() = default;
    virtual int32_t score_get(const BoardLogicalState& initial, const BoardLogicalState& current) const = 0;
};

// Sum over the current board's tiles with a value text of the distance |dx| + |dy| to the first cell
// of the initial board (reading order) with the same text; equal tiles all measure to that first one.
class BoardShufflingAssessmentManhattanDistance final : public BoardShufflingAssessment {
public:
    int32_t score_get(const BoardLogicalState& initial, const BoardLogicalState& current) const override;
};

// The number of cells whose initial tile has a value text that the current tile does not match.
class BoardShufflingAssessmentNotInPlace final : public BoardShufflingAssessment {
public:
    int32_t score_get(const BoardLogicalState& initial, const BoardLogicalState& current) const override;
};

}  // namespace model
