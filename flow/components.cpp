/*
 * Passes the scene's managers on as the narrow interfaces that lower layers declare; the levels
 * manager serves both as move counter and level flow.
 */
#include "flow/components.hpp"

#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/tiles_appearance.hpp"

TileLooks* Components::board_tile_looks() const { return _tiles_appearance; }
LevelMoveCounter* Components::board_move_counter() const { return _levels_manager; }
LevelFlow* Components::level_flow() const { return _levels_manager; }
GameplayRequests* Components::gameplay_requests() const { return _gameplay_manager; }
