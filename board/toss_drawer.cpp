/*
 * Tosses number tiles into a drawer below the board and hands them out oldest first. Each toss
 * draws a value from the threshold row for the difficulty, makes a tile through the board or
 * recycles the drawer's oldest, glides the tiles to their slots and spins the tossed one. The
 * drawer's list and the board's outside list refer to the same tiles, so a change to one has to
 * consider the other. The active flag guards against a second request while a toss runs, and the
 * button follows the count of live tiles.
 */
#include "board/toss_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/board_objects_control.hpp"
#include "board/board_rules.hpp"
#include "board/tile_control.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "engine/ui_selectable.hpp"

// Indexed by row, then by one of four variants a quarter turn apart: about z in the first and last
// rows, about x in the four between.
const std::array<std::array<engine::Vector3, 4>, 6> TossDrawer::map_die_face_to_rotation{{
    {{{180, 0, 0}, {180, 0, 90}, {180, 0, 180}, {180, 0, 270}}},
    {{{0, 90, 90}, {90, 90, 90}, {180, 90, 90}, {270, 90, 90}}},
    {{{0, 270, 0}, {90, 270, 0}, {180, 270, 0}, {270, 270, 0}}},
    {{{0, 90, 0}, {90, 90, 0}, {180, 90, 0}, {270, 90, 0}}},
    {{{0, 90, 270}, {90, 90, 270}, {180, 90, 270}, {270, 90, 270}}},
    {{{0, 0, 0}, {0, 0, 90}, {0, 0, 180}, {0, 0, 270}}},
}};

namespace {

// The tile a drawer slot refers to, or none once the board has destroyed it (it is marked at once
// and freed at the end of the frame).
TileControl* live(const engine::Handle<TileControl>& tile) {
    TileControl* t = tile.get();
    return TileControl::is_destroyed(t) ? nullptr : t;
}

}  // namespace

int32_t TossDrawer::unfair_toss(float difficulty) { return unfair_toss(difficulty, engine::random::value()); }

// The first threshold not below the draw gives the value. Difficulty 0.5 gives floor(2.5) = 2, and
// in that row a draw of 0.6 passes 0.3 and 0.55 and stops at 0.8, so the value is 2. The clamp is
// needed at difficulty 1.0, where floor(5.0) would be one past the last row.
int32_t TossDrawer::unfair_toss(float difficulty, float draw) {
    const int32_t bands = static_cast<int32_t>(map_difficulty_to_toss_steps.size());
    const int32_t band = std::clamp(static_cast<int32_t>(std::floor(5.0f * difficulty)), 0, bands - 1);
    const auto& row = map_difficulty_to_toss_steps[static_cast<size_t>(band)];
    for (int32_t v = 0; v < static_cast<int32_t>(row.size()); ++v)
        if (row[static_cast<size_t>(v)] >= draw) return v;
    return static_cast<int32_t>(row.size());
}

// Counts live tiles without dropping dead ones, so it can be less than the list's length until
// forget_destroyed_tiles runs.
int32_t TossDrawer::drawer_size() const {
    return static_cast<int32_t>(std::count_if(_tile_from_toss_list.begin(), _tile_from_toss_list.end(),
                                              [](const engine::Handle<TileControl>& t) { return live(t) != nullptr; }));
}

void TossDrawer::forget_destroyed_tiles() {
    std::erase_if(_tile_from_toss_list, [](const engine::Handle<TileControl>& t) { return live(t) == nullptr; });
}

void TossDrawer::request_toss() {
    if (_is_toss_active || drawer_size() > _drawer_min_size_to_allow_toss) return;
    // Set before the call, because toss_all itself clears the flag when it has no board or cannot
    // make a tile.
    _is_toss_active = true;
    toss_all();
}

engine::Vector3 TossDrawer::drawer_position(int32_t index, int32_t count) const {
    const float cell = board_rules::tile_size;
    const model::BoardLogicalState* logical =
        _board_objects_control ? &_board_objects_control->_board_data._board_logical_state : nullptr;
    const float columns = logical ? static_cast<float>(logical->board_size_horizontal()) : 0.0f;
    const float rows = logical ? static_cast<float>(logical->board_size_vertical()) : 0.0f;
    const float i = static_cast<float>(index), n = static_cast<float>(count);
    // Tiles are one cell wide with gaps of 0.42, so slots lie 1.42 cells apart and the row is
    // centred on the board's columns. With 4 columns and 3 tiles the centre is 1.5 cells, and
    // slots 0, 1 and 2 fall at 2.92, 1.5 and 0.08: the oldest tile has the largest x.
    const float x = 0.5f * cell * columns - 0.5f * cell -
                    (1.42f * cell * i + 0.5f * cell - 0.5f * (1.42f * cell * n - 0.42f * cell));
    return {x, -cell * rows, drawer_z_axis_position};
}

void TossDrawer::toss_all() {
    if (!_board_objects_control) {
        _is_toss_active = false;
        return;
    }
    forget_destroyed_tiles();
    // Taken once, before the loop: an index equal to the count lies one step past the last slot,
    // and the tiles of this call all set out from there.
    const engine::Vector3 start = drawer_position(drawer_size(), drawer_size());
    if (_drawer_max_size <= 0) {
        update_button();
        return;
    }
    BoardObjectsControl& board = *_board_objects_control;
    const model::Position off_board = model::BoardLogicalState::_invalid_position_in_board;
    // Runs _drawer_max_size times however many tiles are already there, so the old ones are
    // recycled too. With a maximum of 3 and a drawer holding A, the tosses add B, add C, then give
    // A a new value and move it last: B, C, A.
    for (int32_t toss = 0; toss < _drawer_max_size; ++toss) {
        const int32_t value = unfair_toss(board._difficulty_normalized);
        auto state = std::make_shared<model::TileState>(std::to_string(value), off_board);
        state->_tile_position = off_board;
        TileControl* tile = nullptr;
        if (drawer_size() < _drawer_max_size) {
            tile = board.create_game_object_for_tile(state, off_board.x, off_board.y, start);
            if (!tile) {
                // No spin will end this toss: let the next request try again.
                _is_toss_active = false;
                break;
            }
            _tile_from_toss_list.emplace_back(tile);
            board._outside_tiles_list.push_back({state, tile});
        } else {
            // The list cannot be empty here, since the drawer holds at least _drawer_max_size
            // tiles and that is above zero. Moving the tile to the back keeps the list oldest
            // first, which pop relies on.
            tile = _tile_from_toss_list.front().get();
            _tile_from_toss_list.erase(_tile_from_toss_list.begin());
            _tile_from_toss_list.emplace_back(tile);
            tile->change_tile_state(state);
            // The outside list must hold the value the tile now shows, not the one it replaced.
            for (BoardObjectsControl::TileData& entry : board._outside_tiles_list)
                if (entry._tile_control == tile) entry._tile_state = state;
        }
        if (tile->_tile_game_object) tile->_tile_game_object->transform().set_local_position(start);
        arrange();
        TileControl* last = _tile_from_toss_list.back().get();
        engine::Vector3 target = last->random_rotation_for_tile();
        // Whole turns lengthen the spin without changing the orientation it ends in.
        target.x += 360.0f * static_cast<float>(engine::random::range(3, 8));
        target.y += 360.0f * static_cast<float>(engine::random::range(3, 8));
        target.z += 360.0f * static_cast<float>(engine::random::range(3, 8));
        engine::Tween spin = last->die_rotate(target, 2.0f, [] {});
        // Only the last spin ends the toss; without a tween to wait for, the flag is cleared at
        // once.
        if (toss + 1 == _drawer_max_size) {
            if (spin)
                spin.on_complete([this] { _is_toss_active = false; });
            else
                _is_toss_active = false;
        }
    }
    update_button();
}

// A null argument matches nothing, because empty handles have just been dropped.
void TossDrawer::remove(TileControl* remove_tile_control) {
    forget_destroyed_tiles();
    const auto found = std::find_if(_tile_from_toss_list.begin(), _tile_from_toss_list.end(),
                                    [&](const engine::Handle<TileControl>& t) { return t.get() == remove_tile_control; });
    // Out of the drawer only: the tile's entry in the board's outside list stays (pop takes it out).
    if (found != _tile_from_toss_list.end()) _tile_from_toss_list.erase(found);
    update_button();
    arrange();
}

// Null when the drawer is empty. The tile leaves the outside list as well, but the tiles that
// remain are not moved to new slots here.
TileControl* TossDrawer::pop() {
    TileControl* tile = nullptr;
    forget_destroyed_tiles();
    if (!_tile_from_toss_list.empty()) {
        tile = _tile_from_toss_list.front().get();
        _tile_from_toss_list.erase(_tile_from_toss_list.begin());
        remove_from_outside_list(tile);
    }
    update_button();
    return tile;
}

// Lets go of the tiles without destroying them or touching the outside list.
void TossDrawer::clear() {
    _tile_from_toss_list.clear();
    _is_toss_active = false;
    update_button();
}

void TossDrawer::start() {
    if (_toss_button) _toss_button->set_interactable(true);
}

void TossDrawer::update_button() {
    if (_toss_button) _toss_button->set_interactable(drawer_size() <= _drawer_min_size_to_allow_toss);
}

void TossDrawer::arrange() {
    // Must come before the count: a dead entry left in the list would shift the indices, and the
    // last live tile would be missed.
    forget_destroyed_tiles();
    const int32_t count = drawer_size();
    for (int32_t i = 0; i < count; ++i) {
        TileControl* tile = _tile_from_toss_list[static_cast<size_t>(i)].get();
        if (tile && tile->_tile_game_object)
            engine::tween::local_move(*tile->_tile_game_object, drawer_position(i, count), arrange_duration)
                .set_ease(engine::Ease::out_cubic);
    }
}

void TossDrawer::remove_from_outside_list(TileControl* tile_control) {
    if (!_board_objects_control || !tile_control) return;
    // Leaves early when the board does not list the tile, as erasing at end() is undefined.
    if (!_board_objects_control->find_in_outside_list(*tile_control).first) return;
    auto& outside = _board_objects_control->_outside_tiles_list;
    outside.erase(std::find_if(outside.begin(), outside.end(),
                               [&](const BoardObjectsControl::TileData& e) { return e._tile_control == tile_control; }));
}
