#pragma once
// A sample board to play by mouse (--board) until the level flow brings the real levels: a small
// authored board shuffled at a middle difficulty, coloured by approval after every move; a win is
// logged and a new shuffle of the same board follows.
#include <cstdint>

#include "board/board_links.hpp"
#include "engine/component.hpp"

class BoardObjectsControl;
class TilesAppearance;
namespace engine {
class Scene;
}

// Stands in for the registry: the tile looks with their default themes (no saved data), a move
// counter that counts.
class BoardDemo : public engine::Cloneable<BoardDemo>, public BoardRegistry, public LevelMoveCounter {
public:
    void on_scene_start() override;
    void on_frame_step() override;

    TileLooks* board_tile_looks() const override;
    LevelMoveCounter* board_move_counter() const override { return const_cast<BoardDemo*>(this); }
    void from_item_touched_callback() override { ++_moves; }

    BoardObjectsControl* _board = nullptr;
    TilesAppearance* _looks = nullptr;
    int32_t _moves = 0;
    double _solved_at = -1.0;
};

// Builds the camera, the tile looks and the board into an empty scene (not started).
TilesAppearance& build_board_demo(engine::Scene& scene);
