#pragma once
// Wins the running level of a game session by pressing the cells that solve its board.
#include <gtest/gtest.h>

#include "board_solver.hpp"
#include "game_session.hpp"

namespace play_test {

// Presses the solving cells; stops as soon as the level is won (the next level may already have
// started by then).
inline void win_running_level(GameSession& game, const model::BoardDataForLevel& authored) {
    const int level = game.levels().level_get_current();
    const auto presses = find_solving_presses(game.board()._board_data._board_logical_state, authored);
    ASSERT_TRUE(presses.has_value()) << "no solving presses found";
    for (const model::Position cell : *presses) {
        game.press(cell);
        if (game.levels().is_level_completed() || game.levels().level_get_current() != level) return;
    }
    FAIL() << "the board was not won";
}

}  // namespace play_test
