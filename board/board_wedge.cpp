// Wedge boards and the outside list: some tiles are pinned in place, some leave the board for the
// outside list, and the rest are scattered into the freed cells.
#include <cmath>

#include "board/board_objects_control.hpp"
#include "engine/random.hpp"
#include "model/tools_order.hpp"

namespace {

model::TileReference fresh_vacant_tile(model::Position cell) {
    return std::make_shared<model::TileState>(model::TileState::tile_value_vacant, cell);
}

}  // namespace

void BoardObjectsControl::wedge_board_generate_with_outside_list(BoardData& board_data,
                                                                 std::vector<TileData>& outside_list, int32_t seed,
                                                                 float difficulty_normalized) const {
    engine::random::init_state(seed);
    model::BoardLogicalState& logical = board_data._board_logical_state;
    std::vector<Position> data_cells =
        logical.find_all_tiles_by_characteristic([](const model::TileState& t) { return t.has_face_with_data(); });
    std::vector<Position> blank_cells =
        logical.find_all_tiles_by_characteristic([](const model::TileState& t) { return t.tile_value_is_blank(); });
    const int32_t n = static_cast<int32_t>(data_cells.size());
    const int32_t s = static_cast<int32_t>(blank_cells.size());
    const int32_t g = _game_mode_index;
    const float d = difficulty_normalized;

    // With fewer than two data tiles the pinned range [1, n - 1] is empty: keep every count
    // within what the lists hold.
    const int32_t pinned_data = limit_in_range(
        limit_in_range(board_rules::nearest((1.0f - d) * static_cast<float>(n - 2 * (g + 1))) + g + 1, 1, n - 1), 0, n);
    const int32_t pinned_blanks = limit_in_range(board_rules::nearest(d * 0.8f * static_cast<float>(s - 1)) + 1, 0, s);
    const int32_t wedged_data =
        limit_in_range(board_rules::nearest(d * 0.5f * static_cast<float>(n - pinned_data)), 0, n - pinned_data);
    const int32_t wedged_blanks =
        limit_in_range(board_rules::nearest(d * 0.8f * static_cast<float>(s - pinned_blanks)), 0, s - pinned_blanks);

    model::ToolsOrder::shuffle(data_cells);
    model::ToolsOrder::shuffle(blank_cells);

    std::vector<TileStatePosition> wedged;
    std::vector<model::TileReference> outside;
    std::vector<Position> pool;
    const auto distribute = [&](const std::vector<Position>& cells, int32_t pinned, int32_t wedged_amount) {
        for (int32_t i = 0; i < static_cast<int32_t>(cells.size()); ++i) {
            const model::TileReference& tile = logical.board_get_tile(cells[i]);
            if (i < pinned) {
                tile->_is_immovable = true;
                continue;
            }
            if (i < pinned + wedged_amount)
                wedged.push_back({tile, cells[i]});
            else
                outside.push_back(tile);
            pool.push_back(cells[i]);
        }
    };
    distribute(data_cells, pinned_data, wedged_data);
    distribute(blank_cells, pinned_blanks, wedged_blanks);

    // A freed cell holds a fresh vacant tile rather than nothing: the run search and the shuffle
    // expect a tile in every cell, and the verifiers read vacant and empty alike.
    for (const Position cell : pool) logical.board_set_tile(cell, fresh_vacant_tile(cell));
    model::ToolsOrder::shuffle(pool);
    for (size_t i = 0; i < wedged.size() && i < pool.size(); ++i) {
        wedged[i]._position = pool[i];
        logical.board_set_tile(pool[i], wedged[i]._tile_state);
    }
    model::ToolsOrder::shuffle(outside);
    for (model::TileReference& tile : outside) outside_list.push_back(TileData{std::move(tile), nullptr});
}

std::pair<bool, BoardObjectsControl::TileData> BoardObjectsControl::find_in_outside_list(
    const TileControl& tile_control) const {
    for (const TileData& entry : _outside_tiles_list)
        if (entry._tile_control == &tile_control) return {true, entry};
    return {false, TileData{}};
}
