// After every board change: verify, colour the tiles by approval, announce a win.
#include <vector>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/messenger.hpp"
#include "engine/transform.hpp"

// Verification has to come first, as the colouring and the win test read the indication and the
// flag it stores.
void BoardObjectsControl::after_board_change() {
    solution_verification_check(_board_data._board_logical_state);
    update_solution_indication_after_verification();
    if (!_is_valid_solution) return;
    // A press replayed during the winning slide ends its move after the win; its update finds
    // the board solved again, but the board is won once.
    if (_is_win_announced) return;
    // Set before the event goes out, so a handler that leads back here cannot announce the win a
    // second time.
    _is_win_announced = true;
    const float board_y = _board_transform ? _board_transform->position().y : 0.0f;
    engine::Messenger::default_instance().publish(EventWin({{0.0f, board_y, -3.0f}}));
    if (_mutation_system) _mutation_system->clear();
}

// Works on the board's own data whatever board is passed in. The indication is replaced by a fresh
// one before the verifier fills it, so approvals from the previous check do not linger.
bool BoardObjectsControl::solution_verification_check(const model::BoardLogicalState&) {
    std::vector<model::TileReference> outside;
    outside.reserve(_outside_tiles_list.size());
    for (const TileData& data : _outside_tiles_list) outside.push_back(data._tile_state);
    _last_solution_indication = model::SolutionIndication();
    _is_valid_solution = _solution_verifier->is_valid_solution(_board_data._board_logical_state, outside,
                                                               _last_solution_indication);
    return _is_valid_solution;
}

void BoardObjectsControl::solution_verification_set_proper_solution(const model::BoardLogicalState&) {
    _solution_verifier->set_proper_solution(_board_data._board_logical_state);
}

void BoardObjectsControl::update_solution_indication_after_verification() {
    const model::BoardLogicalState& logical = _board_data._board_logical_state;
    const int32_t width = logical.board_size_horizontal(), height = logical.board_size_vertical();
    std::vector<bool> approved(static_cast<size_t>(width) * static_cast<size_t>(height), false);
    // Cells map to x + y * width: on a board 4 wide, (2, 1) is index 6. The bounds test matters
    // because (4, 0) would otherwise mark index 4, which belongs to (0, 1).
    for (const model::Position& cell : _last_solution_indication.approved_list())
        if (logical.is_position_on_board(cell)) approved[static_cast<size_t>(cell.x + cell.y * width)] = true;
    _last_tiles_not_approved_list.clear();
    TileLooks* looks = tile_looks();
    for (int32_t v = 0; v < height; ++v)
        for (int32_t h = 0; h < width; ++h) {
            TileControl* tile = board_data_tile_control_get(v, h);
            if (!tile) continue;
            // Approved tiles get the good colour; unapproved ones get the bad colour and enter the
            // list only if their face carries data. The list is filled even when there is no looks
            // object to do the colouring.
            if (approved[static_cast<size_t>(h + v * width)]) {
                if (looks) looks->tile_indication_enable(tile, IndicationType::inner, true, _color_good);
            } else if (tile->get_state_for_read_only() && tile->get_state_for_read_only()->has_face_with_data()) {
                if (looks) looks->tile_indication_enable(tile, IndicationType::inner, true, _color_bad);
                _last_tiles_not_approved_list.push_back({h, v});
            }
        }
}
