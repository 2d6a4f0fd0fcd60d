#pragma once
// A sample board to play by mouse (--board) until the level flow brings the real levels: a small
// authored board shuffled at a middle difficulty, coloured by approval after every move; a win is
// logged and a new shuffle of the same board follows.
#include <cstdint>

#include "board/board_links.hpp"
#include "engine/component.hpp"

class BoardObjectsControl;
namespace engine {
class Scene;
}

// Stands in for the registry: the looks answer only their colouring gates, the move counter logs.
class BoardDemo : public engine::Cloneable<BoardDemo>, public BoardRegistry, public TileLooks, public LevelMoveCounter {
public:
    void on_scene_start() override;
    void on_frame_step() override;

    TileLooks* board_tile_looks() const override { return const_cast<BoardDemo*>(this); }
    LevelMoveCounter* board_move_counter() const override { return const_cast<BoardDemo*>(this); }
    void identifiers_init(int32_t, int32_t) override {}
    void theme_keeper_clear_all() override {}
    void tile_look_control_register(TileControl&, int32_t) override {}
    void tile_look_control_unregister(TileControl&, int32_t) override {}
    void from_item_touched_callback() override { ++_moves; }

    BoardObjectsControl* _board = nullptr;
    int32_t _moves = 0;
    double _solved_at = -1.0;
};

// Builds the camera and the board into an empty scene (not started).
void build_board_demo(engine::Scene& scene);
