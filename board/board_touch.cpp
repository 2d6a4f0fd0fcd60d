// Touches: a press slides the run of tiles between the pressed tile and a vacant cell one cell
// towards it; presses made while tiles move are queued and replayed one per finished move.
#include <cstdlib>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/messenger.hpp"
#include "engine/pointer.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"

void BoardObjectsControl::tile_on_mouse_down(const model::TileReference& tile_state, TileControl& tile_control) {
    // A tile kept off the board (a drawer tile at (-1, -1)) has no run to slide.
    if (!tile_state || !_board_data._board_logical_state.is_position_on_board(tile_state->_tile_position)) return;
    // A press that lands on the interface drawn over the board is refused with a red blink; it
    // neither slides nor joins the reserved moves.
    if (IsPointerOverUIObject()) {
        tile_control.blink_color({1, 0, 0, 1});
        return;
    }
    tile_touched_slide(tile_state->_tile_position);
}

void BoardObjectsControl::tile_on_mouse_up(const model::TileReference&, TileControl&) {}

bool BoardObjectsControl::IsPointerOverUIObject() const { return scene().pointer().is_over_interface(); }

BoardObjectsControl::Position BoardObjectsControl::tile_touched(Position position) { return tile_touched_slide(position); }

// Returns the given cell in every case, so the result does not tell whether something moved. The
// checks run in order: a solved board drops the press, a moving board may queue it, and only then
// is the cell tested against the board and the run looked up.
BoardObjectsControl::Position BoardObjectsControl::tile_touched_slide(Position position) {
    if (_is_valid_solution) return position;
    if (_is_moving_blocked) {
        // After a run has started, _currently_moving holds the cell the pressed tile left, since
        // that cell comes last in the loop below. A second press on it during the slide is
        // dropped; other cells are queued unchecked and judged when replayed.
        if (!(position == _currently_moving)) _reserved_moves.push_back(position);
        return position;
    }
    const model::BoardLogicalState& logical = _board_data._board_logical_state;
    // A cell of another board (a queued touch) or of no board at all moves nothing.
    if (!logical.is_position_on_board(position)) return position;
    const auto run = logical.tile_check_can_move_multiple_horizontally_or_vertically_and_get_movable_tiles(position);
    if (!run.is_found_moving_direction) return position;
    const auto& cells = run.tiles_that_can_move_list_from_near_vacant_to_initial_tile;

    if (TileControl* pressed = board_data_tile_control_get(cells.back())) {
        const engine::Vector3 light = pressed->transform().position() + _light_offset_from_tile;
        engine::Messenger::default_instance().publish(LightPlaceUpdate(light.x, light.y, light.z));
    }
    // Drawn once before the loop, so the tiles of one run turn alike. Each angle is a whole number
    // of full turns (a = 2 gives 720 degrees), which brings the tile back to the orientation it
    // started from. The z turn is used only when c comes out as 0.
    const int32_t a = engine::random::range(0, 3);
    const int32_t b = engine::random::range(0, 3);
    const int32_t c = engine::random::range(0, 4);
    const int32_t z = c == 0 ? engine::random::range(1, 3) : 0;
    const engine::Ease ease = TileControl::rotation_random_ease();
    const engine::Vector3 rotation{a * 360.0f, b * 360.0f, z * 360.0f};

    // The tile nearest the vacant cell must go first, as each step needs a free neighbour. With x
    // = 0 vacant and x = 2 pressed, 1 goes to 0, then 2 to 1, and the vacancy ends at 2. Only the
    // pressed tile, the last one, gets the three flags, so a run is announced, unblocked and
    // followed by a replay once.
    for (size_t i = 0; i < cells.size(); ++i) {
        const bool last = i + 1 == cells.size();
        _currently_moving = cells[i];
        // The animation has to be started before the board state changes: it finds the tile by its
        // old cell, which tile_move_board_state empties.
        tile_move_physical(cells[i], run.move_direction, last, last, last, rotation, ease);
        tile_move_board_state(cells[i], run.move_direction);
        slides_counter_increase();
    }
    return position;
}

void BoardObjectsControl::tile_move_physical(Position position, MoveDirection direction, bool check_reserved,
                                             bool is_can_unblock_moving, bool is_tile_touched, engine::Vector3 rotation,
                                             engine::Ease ease) {
    TileControl* tile = board_data_tile_control_get(position);
    if (!tile || !tile->_tile_game_object) return;
    engine::SceneObject& moved = *tile->_tile_game_object;
    const engine::Vector3 m = move_direction_to_motion_vector(direction);
    const engine::Vector3 p = moved.transform().position();

    SlideCompletion completion;
    completion.is_can_unblock_moving = is_can_unblock_moving;
    completion.check_reserved = check_reserved;
    completion.target_position_in_board = model::neighbor_position(position, direction);
    // The slide moves the tile's local position to its new cell, so hiding or showing the board
    // (a change of the board's depth) during the move cannot leave the tile off the board's plane.
    const engine::Vector3 local_target = position_in_board_to_local_position(completion.target_position_in_board);
    completion.target_position = offset_in_board_to_world_position(local_target);

    _is_moving_blocked = true;
    if (is_tile_touched) engine::Messenger::default_instance().publish(EventTileTouched({p}));
    // The motion vector picks the axis across the movement: a motion of (1, 0, 0) leaves (0,
    // rotation.y, rotation.z), a motion along y keeps the x turn instead.
    tile->tile_rotate_to_same(rotation_duration_default, false, {m.y * rotation.x, m.x * rotation.y, rotation.z}, true,
                              ease, nullptr);
    engine::tween::local_move(moved, local_target, 0.2f).set_ease(engine::Ease::out_cubic);
    // The completion hangs on this scale punch and not on the move, so both must keep the same 0.2
    // s; a shorter punch would unblock the board while the tile is still sliding.
    engine::tween::punch_scale(moved, {0.25f, 0.25f, 0.25f}, 0.2f, 2, 0.3f)
        .set_ease(engine::Ease::out_back)
        .on_complete([this, completion] { on_slide_tween_complete(completion); });
}

// Keeps the logical board and the grid of tile controls in step: both change here or, with no
// neighbour on the board, neither does. The control setter takes row before column, hence y before
// x.
void BoardObjectsControl::tile_move_board_state(Position position, MoveDirection direction) {
    model::BoardLogicalState& logical = _board_data._board_logical_state;
    const auto neighbour = logical.board_get_neighboring_tile_position_if_on_board(position, direction);
    if (!neighbour.found) return;
    logical.swap_tiles(position, neighbour.position);
    board_data_tile_control_set(neighbour.position.y, neighbour.position.x, board_data_tile_control_get(position));
    board_data_tile_control_set(position.y, position.x, nullptr);
}

engine::Vector3 BoardObjectsControl::move_direction_to_motion_vector(MoveDirection direction) const {
    const auto found = map_move_direction_to_motion_vector.find(direction);
    return found == map_move_direction_to_motion_vector.end() ? engine::Vector3{} : found->second;
}

void BoardObjectsControl::slides_counter_increase() {
    if (!_components) return;
    if (LevelMoveCounter* counter = _components->board_move_counter()) counter->from_item_touched_callback();
}

// For the pressed tile the order matters: the block is lifted first, because a replayed press that
// still met it would only be queued again. The other tiles of the run just publish the end of
// their move.
void BoardObjectsControl::on_slide_tween_complete(const SlideCompletion& completion) {
    if (completion.is_can_unblock_moving) {
        _is_moving_blocked = false;
        if (!_is_tearing_down) {
            auto data = std::make_shared<MutationSystem::DataForMutation>();
            // The reference is built from the target cell and picks up the tile the board holds
            // there, which is the moved one because the board state was changed when the slide
            // began.
            data->_tile_reference_list.emplace_back(completion.target_position_in_board);
            notify_mutation_system_about_board_update(std::move(data));
        }
    }
    engine::Messenger::default_instance().publish(EventTileEndMoving({completion.target_position}));
    if (completion.check_reserved && !_is_tearing_down && !_reserved_moves.empty()) {
        const Position next = _reserved_moves.front();
        _reserved_moves.pop_front();
        tile_touched(next);
    }
}
