#pragma once
// The operations of later components that the board and its tiles call: the tile looks, the level's
// move counter, the particle effects and the board background. Those components implement these
// interfaces in their own folders, and the registry (Components) hands them to the board, so the
// board never includes the folders above it. Until a component exists the registry answers none and
// the call has no effect.
#include <cstdint>

#include "board/tile_looks.hpp"
#include "engine/material.hpp"
#include "engine/math.hpp"

class TileControl;
class BoardObjectsControl;

// Which of a tile's two indication frames an operation colours.
enum class IndicationType : int32_t { inner = 0, outer = 1 };

// The tile looks (themes, per-row looks and their registry of live tiles).
class TileLooks {
public:
    virtual ~TileLooks() = default;
    // Per-row looks for a new board: its inner row count and the level's seed.
    virtual void identifiers_init(int32_t identifiers_amount, int32_t seed) = 0;
    // Forgets every registered tile (the board is being cleaned).
    virtual void theme_keeper_clear_all() = 0;
    // A tile enters the registry under a row identifier; its look is composed and applied at once.
    virtual void tile_look_control_register(TileControl& tile_control, int32_t row_identifier) = 0;
    virtual void tile_look_control_unregister(TileControl& tile_control, int32_t row_identifier) = 0;
    // The die meshes of the current dice-shape theme.
    virtual ThemeDiceMeshes theme_dice_shape_get_current() const { return {}; }
    // A full tile's body material for a look: a copy of the base with the immovable mark and the
    // look's surface cell in its two overlay slots.
    virtual engine::MaterialRef generate_material_with_surface_and_immovable(const engine::MaterialRef& base_material,
                                                                             bool is_immovable,
                                                                             const ThemeAppearance& theme_appearance) = 0;

    // Gates of the board's colouring: only tiles that can indicate (or be selected) take part.
    void tile_indication_enable(TileControl* tile_control, IndicationType indication_type, bool is_enable,
                                engine::Color color);
    void tile_indication_blink(TileControl* tile_control, IndicationType indication_type, engine::Color color_to_blink);
    void tile_select(TileControl* tile_control, bool is_select);
};

// The running level's counter of moved tiles.
class LevelMoveCounter {
public:
    virtual ~LevelMoveCounter() = default;
    virtual void from_item_touched_callback() = 0;
};

// The particle effects that answer the board's messages.
class BoardEffects {
public:
    virtual ~BoardEffects() = default;
    virtual void init() = 0;
};

// What lies under the tiles: one cell under every playable cell and a plate under the whole board.
class BoardBackground {
public:
    virtual ~BoardBackground() = default;
    virtual void init(BoardObjectsControl& board_objects_control) = 0;
    virtual void fill() = 0;
    virtual void clear() = 0;
};

// The registry's view from the board. Components implements it; an answer of none means the
// component is not in the scene.
class BoardRegistry {
public:
    virtual ~BoardRegistry() = default;
    virtual TileLooks* board_tile_looks() const = 0;
    virtual LevelMoveCounter* board_move_counter() const = 0;
};
