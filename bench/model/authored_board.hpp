#pragma once
// A solved 7 x 9 board (7 columns, 9 rows) in a frame of border cells, as the level packs author them.
#include <memory>
#include <string>
#include <vector>

#include "model/board_logical_state.hpp"

namespace model_bench {

inline model::BoardLogicalState authored_board_7x9() {
    const std::string b = "border";
    const std::vector<std::vector<std::string>> rows = {
        {b, b, b, b, b, b, b},
        {b, "1", "+", "2", "=", "3", b},
        {b, "8", "-", "5", "=", "3", b},
        {b, "2", "\u00D7", "3", "=", "6", b},
        {b, "8", "/", "4", "=", "2", b},
        {b, "1", "2", "=", "1", "2", b},
        {b, "4", "+", "4", "=", "8", b},
        {b, "7", "=", "7", "blank", "", b},
        {b, b, b, b, b, b, b},
    };
    model::BoardLogicalState board(9, 7);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 7; ++x) {
            board.board_set_tile({x, y}, std::make_shared<model::TileState>(rows[y][x], model::Position{x, y}));
        }
    }
    return board;
}

}  // namespace model_bench
