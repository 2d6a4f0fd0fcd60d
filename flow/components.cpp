#include "flow/components.hpp"

#include "flow/levels_manager.hpp"
#include "presentation/tiles_appearance.hpp"

TileLooks* Components::board_tile_looks() const { return _tiles_appearance; }
LevelMoveCounter* Components::board_move_counter() const { return _levels_manager; }
