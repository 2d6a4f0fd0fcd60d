#pragma once
// What an authored board must be to make a level, as the level tools check their boards: a size the
// board camera can show with touchable tiles, only cell strings the game knows, a frame of border
// cells, a vacant cell with a movable tile beside it, and a solved board that reads as true
// equations. The level-pack reader refuses a board that fails any of these.
#include <cstdint>
#include <optional>
#include <string>

#include "model/board_data_for_level.hpp"
#include "model/board_logical_state.hpp"

namespace model {

// Rows and columns, frame included. Above 14 cells on its longer side the board camera's fit shows
// a tile less than 64 canvas pixels tall, too small to read and touch on a phone.
inline constexpr int32_t level_board_side_min = 3;
inline constexpr int32_t level_board_side_max = 14;
inline constexpr float level_board_tile_pixels_min = 64.0f;

// The logical board of an authored board, one tile per cell at its home cell.
BoardLogicalState board_logical_state_from(const BoardDataForLevel& board_data);

// The first reason the board cannot be a level, or none.
std::optional<std::string> level_board_size_problem(int64_t columns, int64_t rows);
std::optional<std::string> level_board_problem(const BoardDataForLevel& board_data);

}  // namespace model
