/*
 * Keeps one flag per cell, claimed through lock_if_can and given back through unlock. Each public
 * call tests the cell against the board before touching its flag, because the unchecked helpers
 * index the vector directly.
 */
#include "model/board_locker.hpp"

namespace model {

BoardLocker::BoardLocker(const BoardLogicalState& board_logical_state)
    : _board_logical_state(&board_logical_state),
      _vertical_size(board_logical_state.board_size_vertical()),
      _horizontal_size(board_logical_state.board_size_horizontal()) {
    // Filled here and not in the initializer list: _lockers is declared before the two sizes, so
    // its initializer would read them before they are set.
    _lockers.assign(static_cast<size_t>(_vertical_size) * static_cast<size_t>(_horizontal_size), false);
}

bool BoardLocker::is_on_board(int32_t vertical_index, int32_t horizontal_index) const {
    // The board bounds every test; the grid's own size keeps a board that changed size since from
    // reaching past the grid.
    return _board_logical_state->is_position_on_board(horizontal_index, vertical_index) && vertical_index < _vertical_size &&
           horizontal_index < _horizontal_size;
}

bool BoardLocker::is_locked(int32_t vertical_index, int32_t horizontal_index) const {
    return is_on_board(vertical_index, horizontal_index) &&
           is_locked_without_checking_inside_the_board(vertical_index, horizontal_index);
}

// Only the call that changes the flag gets true. The holder is not recorded, so an unlock from
// anywhere frees the cell.
bool BoardLocker::lock_if_can(int32_t vertical_index, int32_t horizontal_index) {
    if (!is_on_board(vertical_index, horizontal_index)) return false;
    if (is_locked_without_checking_inside_the_board(vertical_index, horizontal_index)) return false;
    _lockers[index_of(vertical_index, horizontal_index)] = true;
    return true;
}

void BoardLocker::unlock(int32_t vertical_index, int32_t horizontal_index) {
    if (is_on_board(vertical_index, horizontal_index)) unlock_without_checking_inside_the_board(vertical_index, horizontal_index);
}

}  // namespace model
