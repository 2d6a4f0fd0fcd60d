#pragma once
// Lines: every line tile's ends must meet neighbours that point back (an end leaving the board is
// unmet), and every connected line must have exactly two end points. Approves the cells of every
// line with two end points, whatever the verdict. Keeps the graph and board of the last check.
#include <vector>

#include "model/connectivity_graph.hpp"
#include "model/solution_verifier_family.hpp"

namespace model {

class SolutionVerifierLines final : public SolutionVerifierFamily<SolutionVerifierLines> {
public:
    using MoveDirection = BoardLogicalState::MoveDirection;

    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
    // The lines with two end points found by the last check.
    std::vector<std::vector<Position>> get_all_proper_lines() const {
        return _last_connectivity_graph.get_all_proper_lines(_last_board_checked);
    }

    // Whether the cell holds a line tile leaving through that side (for stay: whether it is an end).
    static bool is_pointing(const BoardLogicalState& board, Position cell, MoveDirection direction);

private:
    ConnectivityGraph _last_connectivity_graph;
    BoardLogicalState _last_board_checked;
};

}  // namespace model
