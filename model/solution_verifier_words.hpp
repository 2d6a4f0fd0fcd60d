#pragma once
// Solved when every row whose letter tiles spell a non-empty word (letters joined left to right,
// other cells skipped) spells a word of the vocabulary; a row without letters passes. A passing
// row with a word approves all its data tiles.
#include "model/solution_verifier_family.hpp"

namespace model {

class SolutionVerifierWords final : public SolutionVerifierFamily<SolutionVerifierWords> {
public:
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

}  // namespace model
