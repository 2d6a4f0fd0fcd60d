#pragma once
// Verifiers the board control can be given instead of the equation rule (none is built by default):
//   Empty      - solved when no tile with face data is left on the board; approves nothing.
//   Exact      - every cell holds the very tile object of the solved board (identity, so two equal
//                "+" tiles are not interchangeable); approves the cells that do.
//   Never      - never solved.
//   Sequence   - the number tiles, in reading order, are the solved board's number tiles (the same
//                objects) in its reading order; the other tiles may stand anywhere.
//   UntilCertainTilesReached - more than one number above 5 on the board; approves those numbers.
#include "model/solution_verifier_family.hpp"

namespace model {

class SolutionVerifierEmpty final : public SolutionVerifierFamily<SolutionVerifierEmpty> {
public:
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

class SolutionVerifierExact final : public SolutionVerifierFamily<SolutionVerifierExact> {
public:
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

class SolutionVerifierNever final : public SolutionVerifierFamily<SolutionVerifierNever> {
public:
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

class SolutionVerifierSequence final : public SolutionVerifierFamily<SolutionVerifierSequence> {
public:
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;

private:
    // The next number cell after the cursor in reading order (cursor -1 = before the first cell).
    static int32_t find_next_number_in_board(const BoardLogicalState& board, int32_t after_index, int32_t width,
                                             int32_t height);
};

class SolutionVerifierUntilCertainTilesReached final
    : public SolutionVerifierFamily<SolutionVerifierUntilCertainTilesReached> {
public:
    static constexpr int32_t value_threshold = 5;
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

}  // namespace model
