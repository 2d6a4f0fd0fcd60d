#pragma once
// What every solution verifier offers, so the board control can hold any kind:
//   set_proper_solution  - remember the solved board (a shallow copy: its own grid, the same tile
//                          objects, so identity-based verifiers can tell which tile belongs where);
//                          the board control gives the authored board once per level, before the
//                          shuffle.
//   is_valid_solution    - judge a board together with the tiles kept outside it; hands out a new
//                          indication of the approved cells and answers whether the board is
//                          solved. It never changes the board. A board counts as solved only while
//                          no tile with face data is outside it.
//   factory              - a new verifier of the same kind, with no proper solution.
#include <memory>
#include <span>

#include "model/board_logical_state.hpp"
#include "model/solution_indication.hpp"
#include "model/tile_state.hpp"

namespace model {

// The tiles the board control keeps off the board (the tile states of its outside list). Empty
// entries are allowed; an empty list means none.
using OutsideTilesList = std::span<const TileReference>;

class SolutionVerifierInterface {
public:
    virtual ~SolutionVerifierInterface() = default;
    virtual void set_proper_solution(const BoardLogicalState& proper_solution_reference) = 0;
    virtual bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                                   SolutionIndication& solution_indication) = 0;
    virtual std::unique_ptr<SolutionVerifierInterface> factory() const = 0;
};

}  // namespace model
