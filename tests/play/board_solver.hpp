#pragma once
// Finds presses that bring a shuffled board back to its authored arrangement, by a best-first
// search over arrangements. A press follows the board's own rule: directions are tried left,
// right, up, down, and the first whose walk over movable tiles ends at a vacant cell slides that run.
#include <optional>
#include <vector>

#include "model/board_data_for_level.hpp"
#include "model/board_logical_state.hpp"

namespace play_test {

// The cells to press, in order; nothing when no arrangement within max_states leads back.
std::optional<std::vector<model::Position>> find_solving_presses(const model::BoardLogicalState& board,
                                                                 const model::BoardDataForLevel& authored,
                                                                 size_t max_states = 2'000'000);

}  // namespace play_test
