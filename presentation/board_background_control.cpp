/*
 * Lays the board's backdrop from its logical state: a copy of the cell template per eligible cell,
 * and one plate scaled to the board. init has to come first, since without a board fill does
 * nothing. Call clear before filling again, because fill resets the list of cells without
 * destroying the objects in it.
 */
#include "presentation/board_background_control.hpp"

#include "board/board_objects_control.hpp"
#include "board/board_rules.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

void BoardBackgroundControl::init(BoardObjectsControl& board_objects_control) {
    _board_objects_control = &board_objects_control;
    _background_whole_initial_size = {0.32f, 0.32f};
}

void BoardBackgroundControl::fill() {
    if (!_board_objects_control) return;
    const model::BoardLogicalState& logical = _board_objects_control->_board_data._board_logical_state;
    const int v_size = logical.board_size_vertical(), h_size = logical.board_size_horizontal();
    // Skipped cells stay null, so the index h + v * h_size holds for the whole board.
    _background_tiles.assign(static_cast<size_t>(v_size) * static_cast<size_t>(h_size), nullptr);
    _background_tiles_columns = h_size;
    const float cell = board_rules::tile_size;
    for (int v = 0; v < v_size; ++v)
        for (int h = 0; h < h_size; ++h) {
            const model::TileReference& tile = logical.board_get_tile(h, v);
            if (tile && (tile->tile_value_is_border() || tile->tile_value_is_invisible())) continue;
            if (!_background_cell_template) continue;
            // Rows go downwards: column 2, row 1 lands at (2 * cell, -cell).
            engine::SceneObject& copy = scene().instantiate_local(*_background_cell_template, &object(),
                                                                  {cell * h, -cell * v, 0}, {0, 0, 0});
            copy.transform().set_local_scale({cell, cell, 0});
            _background_tiles[static_cast<size_t>(h + v * h_size)] = &copy;
        }
    if (_background_whole_transform) {
        const float h_f = static_cast<float>(h_size), v_f = static_cast<float>(v_size);
        const float unit = _background_whole_initial_size.first;
        // On an 8 x 8 board the cell centres run from 0 to 7 cells, so the plate centres at 3.5.
        // Its side is 6.5 cells, reaching from 0.25 to 6.75, a quarter cell into the outermost
        // ring on each side. Dividing by unit turns that length into a scale.
        _background_whole_transform->set_local_position({(h_f - 1) * cell * 0.5f, (v_f - 1) * cell * -0.5f, 0});
        _background_whole_transform->set_local_scale({(h_f - 1.5f) * cell / unit, (v_f - 1.5f) * cell / unit, 1});
    }
    if (_background_whole_sprite_renderer) _background_whole_sprite_renderer->set_enabled(true);
}

void BoardBackgroundControl::clear() {
    for (engine::SceneObject*& cell : _background_tiles) {
        if (cell) cell->destroy();
        cell = nullptr;
    }
    _background_tiles.clear();
    _background_tiles_columns = 0;
    if (_background_whole_sprite_renderer) _background_whole_sprite_renderer->set_enabled(false);
}
