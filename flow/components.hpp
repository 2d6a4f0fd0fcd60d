#pragma once
// The registry through which the components reach each other. It owns nothing: every referenced
// component lives in the scene, and the scene fills these references when it is built. The lower
// layers see it through their own parts of it (the board's, the presentation's, the windows'), in
// which the flow appears only as the interfaces they declare.
#include "engine/component.hpp"
#include "ui/ui_registry.hpp"

class GameplayManager;
class LevelsManager;

class Components : public engine::Component, public UIRegistry {
public:
    GameplayManager* _gameplay_manager = nullptr;
    LevelsManager* _levels_manager = nullptr;

    // What the board reaches through the registry: the tile looks and the level's move counter.
    TileLooks* board_tile_looks() const override;
    LevelMoveCounter* board_move_counter() const override;
    LevelFlow* level_flow() const override;
    GameplayRequests* gameplay_requests() const override;
};
