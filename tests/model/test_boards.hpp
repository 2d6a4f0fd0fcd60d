#pragma once
// Boards for the model tests, written as rows of cell strings.
#include <string>
#include <vector>

#include "model/board_logical_state.hpp"

namespace model_test {

using Rows = std::vector<std::vector<std::string>>;

// Every cell gets a new tile placed through board_set_tile, as board building does.
inline model::BoardLogicalState make_board(const Rows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    model::BoardLogicalState board(height, width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            board.board_set_tile({x, y}, std::make_shared<model::TileState>(rows[y][x], model::Position{x, y}));
        }
    }
    return board;
}

// The value texts row by row, for comparing boards.
inline Rows values_of(const model::BoardLogicalState& board) {
    Rows rows(board.board_size_vertical());
    for (int y = 0; y < board.board_size_vertical(); ++y) {
        for (int x = 0; x < board.board_size_horizontal(); ++x) {
            const auto& tile = board.board_get_tile(x, y);
            rows[y].push_back(tile ? tile->serialize() : "<none>");
        }
    }
    return rows;
}

}  // namespace model_test
