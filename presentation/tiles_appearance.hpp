#pragma once
// Tile themes and per-tile looks. Until they are built the tiles keep their default look: the board
// hands over its per-row identifiers and registers its tiles, and nothing changes.
#include <cstdint>

#include "board/board_links.hpp"
#include "engine/component.hpp"

class PresentationRegistry;

class TilesAppearance : public engine::Component, public TileLooks {
public:
    PresentationRegistry* _components = nullptr;

    void init();

    void identifiers_init(int32_t identifiers_amount, int32_t seed) override;
    void theme_keeper_clear_all() override;
    void tile_look_control_register(TileControl& tile_control, int32_t row_identifier) override;
    void tile_look_control_unregister(TileControl& tile_control, int32_t row_identifier) override;
};
