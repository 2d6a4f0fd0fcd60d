#pragma once
// Match-three rules:
//   Match3Group    - every data tile belongs to a group of at least three orthogonally connected
//                    number tiles of equal value; approves the members of every such group. An
//                    operator, letter or line tile can never be approved, so it never solves.
//   Match3Straight - inside the frame, every data tile lies in a horizontal or vertical run of at
//                    least three equal value texts; approves each run (rows right to left, columns
//                    bottom to top). Cells without face data need no run.
#include "model/solution_verifier_family.hpp"

namespace model {

class SolutionVerifierMatch3Group final : public SolutionVerifierFamily<SolutionVerifierMatch3Group> {
public:
    static constexpr int32_t group_min_size = 3;
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

class SolutionVerifierMatch3Straight final : public SolutionVerifierFamily<SolutionVerifierMatch3Straight> {
public:
    static constexpr int32_t group_min_size = 3;
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
};

}  // namespace model
