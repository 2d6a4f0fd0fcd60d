#pragma once
// Per-cell locks over one board, so that two changes never claim the same cell at once. The lock
// grid is sized to the board when the locker is made; cells off the board are never locked, and
// every operation ignores them. The board must outlive its locker (the board control remakes both
// lockers with every new board).
#include <cstdint>
#include <vector>

#include "model/board_logical_state.hpp"

namespace model {

class BoardLocker {
public:
    explicit BoardLocker(const BoardLogicalState& board_logical_state);

    // The position forms take (x = column, y = row).
    bool is_locked(Position position) const { return is_locked(position.y, position.x); }
    bool is_locked(int32_t vertical_index, int32_t horizontal_index) const;
    // Locks a free cell on the board and answers true; false (and no change) otherwise.
    bool lock_if_can(Position position) { return lock_if_can(position.y, position.x); }
    bool lock_if_can(int32_t vertical_index, int32_t horizontal_index);
    // Frees a cell; unlocking a free cell, or one off the board, is harmless.
    void unlock(Position position) { unlock(position.y, position.x); }
    void unlock(int32_t vertical_index, int32_t horizontal_index);

private:
    bool is_on_board(int32_t vertical_index, int32_t horizontal_index) const;
    bool is_locked_without_checking_inside_the_board(int32_t vertical_index, int32_t horizontal_index) const {
        return _lockers[index_of(vertical_index, horizontal_index)];
    }
    void unlock_without_checking_inside_the_board(int32_t vertical_index, int32_t horizontal_index) {
        _lockers[index_of(vertical_index, horizontal_index)] = false;
    }
    size_t index_of(int32_t vertical_index, int32_t horizontal_index) const {
        return static_cast<size_t>(horizontal_index + vertical_index * _horizontal_size);
    }

    const BoardLogicalState* _board_logical_state;
    // [row, column], row-major.
    std::vector<bool> _lockers;
    int32_t _vertical_size;
    int32_t _horizontal_size;
};

}  // namespace model
