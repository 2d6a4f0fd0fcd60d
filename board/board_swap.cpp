// Swap mode: the first press selects a tile and spins it in place; a press on another cell
// exchanges the two cells' tiles with a spin, a glide and a punch; the same cell again deselects.
#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/messenger.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"

// Takes one press of a pair. swapping_is_first_touched and swapping_first_touch carry the
// selection from the first press to the second, and nothing is swapped until a different cell is
// pressed.
BoardObjectsControl::Position BoardObjectsControl::tile_touched_swap(Position position) {
    if (_is_valid_solution) return position;
    if (_is_moving_blocked) {
        // Presses during a move wait in the queue, except one on _currently_moving, which is
        // dropped. The board check comes later, so a queued cell is judged when it is replayed.
        if (!(position == _currently_moving)) _reserved_moves.push_back(position);
        return position;
    }
    if (!_board_data._board_logical_state.is_position_on_board(position)) return position;

    if (!swapping_is_first_touched) {
        // A cell without a tile can be selected too; only the spin is skipped.
        if (TileControl* pressed = board_data_tile_control_get(position))
            pressed->tile_rotate_to_same(rotation_duration_default, true, {}, false, engine::Ease::linear, nullptr);
        swapping_is_first_touched = true;
        swapping_first_touch = position;
        tile_select_by_position(position, true);
        return position;
    }

    // Cleared before either outcome, so the next press starts a new pair whether this one swaps or
    // deselects.
    swapping_is_first_touched = false;
    if (position == swapping_first_touch) {
        tile_select_by_position(position, false);
        return position;
    }
    tile_select_by_position(swapping_first_touch, false);
    // Read before the swap starts, while the lookup still finds the tile that stands in the
    // pressed cell.
    const engine::Vector3 light = cell_world_position(position) + _light_offset_from_tile;
    engine::Messenger::default_instance().publish(LightPlaceUpdate(light.x, light.y, light.z));
    // The tweens must be set up before the board state changes: tile_swap_physical finds both
    // tiles by their old cells, and after the exchange it would send each one to the cell it
    // already occupies.
    tile_swap_physical(swapping_first_touch, position);
    tile_swap_board_state(swapping_first_touch, position);
    slides_counter_increase();
    return position;
}

void BoardObjectsControl::tile_select_by_position(Position position, bool is_select) {
    TileLooks* looks = tile_looks();
    TileControl* tile = board_data_tile_control_get(position);
    if (looks && tile) looks->tile_select(tile, is_select);
}

// Zero counts as positive, so an axis on which the two cells agree still gets a full spin factor:
// (-1.8, 0, 0) becomes (-1, 1, 1).
engine::Vector3 BoardObjectsControl::vector_sign(engine::Vector3 vector) {
    auto sign = [](float value) { return value >= 0.0f ? 1.0f : -1.0f; };
    return {sign(vector.x), sign(vector.y), sign(vector.z)};
}

// Where a cell's tile stands: the tile's own position, or the cell's place for a cell with no tile.
engine::Vector3 BoardObjectsControl::cell_world_position(Position position) const {
    if (TileControl* tile = board_data_tile_control_get(position); tile && tile->_tile_game_object)
        return tile->_tile_game_object->transform().position();
    return offset_in_board_to_world_position(position_in_board_to_local_position(position));
}

void BoardObjectsControl::tile_swap_physical(Position first, Position second) {
    TileControl* a = board_data_tile_control_get(first);
    TileControl* b = board_data_tile_control_get(second);
    const SwapCompletion completion{first, second, cell_world_position(first), cell_world_position(second)};
    const engine::Vector3 pa = completion.first_position, pb = completion.second_position;

    _is_moving_blocked = true;
    engine::Messenger::default_instance().publish(EventTileTouched({pb}));

    const float r = 360.0f * static_cast<float>(engine::random::range(0, 3));
    const float t = 360.0f * static_cast<float>(engine::random::range(0, 3));
    const float zz = 360.0f * static_cast<float>(engine::random::range(0, 3));
    const engine::Vector3 towards_a = vector_sign(pa - pb), towards_b = vector_sign(pb - pa);
    if (b) b->tile_rotate_to_same(rotation_duration_default, false, {r * towards_a.x, t * towards_a.y, zz}, false,
                                  engine::Ease::linear, nullptr);
    if (a) a->tile_rotate_to_same(rotation_duration_default, false, {r * towards_b.x, t * towards_b.y, -zz}, false,
                                  engine::Ease::linear, nullptr);

    // Each tile glides to the other's cell; local targets keep the tiles on the board's plane
    // even when the board is hidden or shown during the glide.
    const auto glide = [](TileControl* tile, Position target) -> engine::Tween {
        engine::SceneObject& moved = *tile->_tile_game_object;
        engine::tween::local_move(moved, position_in_board_to_local_position(target), 0.2f).set_ease(engine::Ease::out_cubic);
        return engine::tween::punch_scale(moved, {0.25f, 0.25f, 0.25f}, 0.25f, 2, 0.3f).set_ease(engine::Ease::out_back);
    };
    // B's punch ends the swap; a swap with an empty cell ends with the one tile that moves.
    engine::Tween last;
    if (a && a->_tile_game_object) last = glide(a, second);
    if (b && b->_tile_game_object) last = glide(b, first);
    if (last)
        last.on_complete([this, completion] { on_swap_tween_complete(completion); });
    else
        // Nothing glides: the swap ends once the board has exchanged the two cells, so that the
        // press it may replay moves tiles of the swapped board.
        _swap_completion_waiting = completion;
}

void BoardObjectsControl::on_swap_tween_complete(const SwapCompletion& completion) {
    // The block is lifted before the queue is read, because a replayed press that still found it
    // set would go straight back into the queue.
    _is_moving_blocked = false;
    if (!_is_tearing_down) {
        auto data = std::make_shared<MutationSystem::DataForMutation>();
        data->_tile_reference_list.emplace_back(completion.first);
        data->_tile_reference_list.emplace_back(completion.second);
        notify_mutation_system_about_board_update(std::move(data));
    }
    // Published even during teardown, unlike the mutation notice and the replay, and before the
    // replay so that this move's end precedes the next move's start.
    engine::Messenger::default_instance().publish(
        EventTileEndMoving({completion.first_position, completion.second_position}));
    if (!_is_tearing_down && !_reserved_moves.empty()) {
        const Position next = _reserved_moves.front();
        _reserved_moves.pop_front();
        tile_touched(next);
    }
}

void BoardObjectsControl::tile_swap_board_state(Position first, Position second) {
    model::BoardLogicalState& logical = _board_data._board_logical_state;
    if (logical.is_position_on_board(first) && logical.is_position_on_board(second)) {
        logical.swap_tiles(first, second);
        TileControl* first_tile = board_data_tile_control_get(first);
        board_data_tile_control_set(first.y, first.x, board_data_tile_control_get(second));
        board_data_tile_control_set(second.y, second.x, first_tile);
    }
    if (_swap_completion_waiting) {
        const SwapCompletion completion = *_swap_completion_waiting;
        _swap_completion_waiting.reset();
        on_swap_tween_complete(completion);
    }
}
