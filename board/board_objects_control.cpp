// Building, cleaning and showing the board.
#include "board/board_objects_control.hpp"

#include <algorithm>
#include <charconv>

#include "board/board_messages.hpp"
#include "board/tile_control.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/transform.hpp"
#include "engine/ui_controls.hpp"
#include "model/level_board_checks.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

namespace {

// The shortest text that reads back as the same float ("0.1", not the digits of its double).
std::string float_text(float value) {
    // The plain to_chars overload picks the shortest digits that round-trip. A float needs far
    // fewer than 32 characters, so the error code is not looked at. No terminator is written, so
    // the string is cut at result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The cast through uint32_t keeps the low 32 bits of the tick count, so the seed may come out
// negative.
int32_t seed_from_local_clock() {
    // The seed only has to differ from run to run; it is logged.
    return static_cast<int32_t>(static_cast<uint32_t>(engine::clock().now().ticks()));
}

}  // namespace

BoardObjectsControl::BoardObjectsControl()
    : _solution_verifier(std::make_unique<model::SolutionVerifierEquationByLines>()),
      _random_seed_source(seed_from_local_clock) {}

// A copy takes over the links to templates, transforms and helper systems but builds its own
// verifier. The board data, lockers, queued moves and tile list are absent from this list, so they
// begin at their defaults and the copy does not carry the source's built board.
BoardObjectsControl::BoardObjectsControl(const BoardObjectsControl& other)
    : engine::Cloneable<BoardObjectsControl>(other),
      _components(other._components),
      _tile_template_full(other._tile_template_full),
      _tile_template_half(other._tile_template_half),
      _tile_template_quarter(other._tile_template_quarter),
      _board_transform(other._board_transform),
      _board_background_control(other._board_background_control),
      _mutation_system(other._mutation_system),
      _toss_drawer(other._toss_drawer),
      _vfx(other._vfx),
      _ui_slides_counter(other._ui_slides_counter),
      _ui_shuffle_steps(other._ui_shuffle_steps),
      _solution_verifier(std::make_unique<model::SolutionVerifierEquationByLines>()),
      debug_shuffle_steps(other.debug_shuffle_steps),
      selected_object(other.selected_object),
      _random_seed_source(other._random_seed_source) {}

// These are the same two releases as in on_destroy. When both run, the second pair comes for a
// board already released, so release and release_board have to stand a repeated call.
BoardObjectsControl::~BoardObjectsControl() {
    MutationSystem::TileReference::release(this);
    MutationSystem::release_board(this);
}

void BoardObjectsControl::on_scene_start() {
    shuffle_steps_preview();
    if (_vfx) _vfx->init();
    _main_camera = scene().main_camera();
    MutationSystem::TileReference::init(this);
    engine::log::info("on_scene_start, QRVX BUILD_FOR_VEXTREL.");
    // The callback holds a bare this, so the mutation system must not call it once the board is
    // gone; release_board is called on the way out in on_destroy and in the destructor.
    if (_mutation_system) _mutation_system->init(this, [this] { after_board_change(); });
    if (_board_background_control) _board_background_control->init(*this);
}

void BoardObjectsControl::on_destroy() {
    MutationSystem::TileReference::release(this);
    MutationSystem::release_board(this);
}

void BoardObjectsControl::board_create(GameMode game_mode, int32_t level_id) {
    board_create(_board_data_initial, game_mode, level_id);
}

// The level id is not used here: the level enters through _unique_seed_for_level,
// _unique_seed_for_flavor and _difficulty_normalized, which must be set before the call. Tiles of
// an earlier board are not destroyed here, so board_clean has to come first or their objects stay
// in the scene.
void BoardObjectsControl::board_create(const model::BoardDataForLevel& board_data, GameMode game_mode, int32_t) {
    _game_mode_index = static_cast<int32_t>(game_mode);
    const int32_t v_size = board_data._vertical_size;
    const int32_t h_size = board_data._horizontal_size;
    engine::log::info(engine::format_text("board_create, vertical {0}, horizontal {1}.", v_size, h_size));
    _is_valid_solution = false;
    _is_win_announced = false;
    // Touches queued on an earlier board mean nothing on this one.
    _reserved_moves.clear();
    // Fills the logical state in place. The lockers and the reference below are bound to that same
    // member, so this has to come before them.
    board_data_init(board_data);
    model::BoardLogicalState& logical = _board_data._board_logical_state;
    _board_locker_owned_by_mutation_system = std::make_unique<model::BoardLocker>(logical);
    _board_locker_owned_by_user = std::make_unique<model::BoardLocker>(logical);
    // The proper solution is taken from the state as the level data gives it, so this must stay
    // ahead of the shuffle; afterwards the arrangement would be the shuffled one.
    solution_verification_set_proper_solution(logical);

    // Two seeds are at work. This one depends on level and flavor alone, so a level gets the same
    // look seed on each build, while random_seed below drives the shuffle and comes from the
    // replaceable source, or is 0 when that source is empty.
    const int32_t unique_seed = board_rules::mix_level_seed(_unique_seed_for_level, _unique_seed_for_flavor);
    engine::log::info(engine::format_text("board_create, unique_seed {0}.", unique_seed));

    const int32_t random_seed = _random_seed_source ? _random_seed_source() : 0;
    const int32_t steps = calculate_shuffle_steps(v_size, h_size, _difficulty_normalized);
    engine::log::info(engine::format_text("board_create, steps {0}, random_seed {1}.", steps, random_seed));
    logical.shuffle(steps, random_seed);

    // A shuffle can by chance end on a solved arrangement, so more slides follow while the
    // verifier accepts the board. The count is kept for the log.
    const int32_t extra_slides = board_rules::shuffle_while_solved(logical, *_solution_verifier, random_seed);
    engine::log::info(engine::format_text("board_create, shuffled for {0} step to prevent solved at start.", extra_slides));

    // The first and last rows are frame, so a board 6 cells high asks for 4 row looks. This
    // precedes the tile loop because the tiles receive the looks object in their init.
    if (TileLooks* looks = tile_looks()) looks->identifiers_init(v_size - 2, unique_seed);

    for (int32_t v = 0; v < v_size; ++v)
        for (int32_t h = 0; h < h_size; ++h) {
            // Mind the argument order: board_get_tile takes horizontal first,
            // board_data_tile_control_set vertical first. Vacant and invisible cells get no
            // object, and their slot stays null from board_data_init.
            const model::TileReference& tile = logical.board_get_tile(h, v);
            if (!tile || tile->tile_value_is_vacant() || tile->tile_value_is_invisible()) continue;
            board_data_tile_control_set(v, h, create_game_object_for_tile(tile, h, v, position_in_board_to_local_position({h, v})));
        }

    const float h_f = static_cast<float>(h_size), v_f = static_cast<float>(v_size);
    // Centres the board on the world origin in x and y. Cell (0, 0) sits at the transform itself
    // and rows run downwards, so with 1.8 per cell a 6 x 6 board is placed at (-4.5, 4.5) and its
    // last cell lands at (4.5, -4.5).
    if (_board_transform)
        _board_transform->set_position({board_rules::tile_size_half - board_rules::tile_size_half * h_f,
                                        board_rules::tile_size_half * v_f - board_rules::tile_size_half, 0});
    auto& messenger = engine::Messenger::default_instance();
    messenger.publish(BoardCreated({board_rules::tile_size * h_f, board_rules::tile_size * v_f}));
    messenger.publish(LightPlaceUpdate(_light_offset_from_tile.x, _light_offset_from_tile.y, _light_offset_from_tile.z));
    // Moves are released after the subscribers above have returned, with the tiles built and the
    // board in place. The mutation system comes next, as it needs the finished board.
    _is_moving_blocked = false;
    if (_mutation_system) _mutation_system->board_init_try_to_mutate();
    if (_board_background_control) _board_background_control->fill();
}

void BoardObjectsControl::board_clean() {
    engine::log::info("board_clean.");
    if (TileLooks* looks = tile_looks()) looks->theme_keeper_clear_all();
    // Removing the tiles completes their running tweens; while that happens the completions must
    // not replay touches, count moves or ask for verification of a board that is going away.
    _reserved_moves.clear();
    _is_tearing_down = true;
    // The tiles were given this same list in init, so the loop walks a copy; a tile that takes
    // itself off the list while being destroyed cannot then upset the iteration.
    const std::vector<TileControl*> tiles = *_tiles_list;
    for (TileControl* tile : tiles) TileControl::destroy(tile);
    _tiles_list->clear();
    _is_tearing_down = false;
    _is_valid_solution = false;
    _is_win_announced = false;
    // The mutation system is cleared while the logical state still exists; board_data_clear then
    // drops the state together with the slots that still point at the destroyed tiles.
    if (_mutation_system) _mutation_system->clear();
    board_data_clear();
    if (_board_transform) _board_transform->set_position({0, 0, 0});
    swapping_is_first_touched = false;
    if (_board_background_control) _board_background_control->clear();
}

// Hiding moves the board to local z -20 and leaves its objects active, so x, y and running tweens
// are untouched. board_create and board_clean write the whole position, z included, so call this
// after them.
void BoardObjectsControl::board_show(bool is_show) {
    if (!_board_transform) return;
    engine::Vector3 local = _board_transform->local_position();
    local.z = is_show ? 0.0f : -20.0f;
    _board_transform->set_local_position(local);
}

model::BoardLogicalState BoardObjectsControl::board_data_to_board_state(const model::BoardDataForLevel& board_data) {
    return model::board_logical_state_from(board_data);
}

void BoardObjectsControl::board_data_init(const model::BoardDataForLevel& board_data) {
    _board_data._board_logical_state = board_data_to_board_state(board_data);
    // One null slot per cell, stored row by row. The clamp keeps a negative size from turning into
    // a huge size_t.
    _board_data._tile_control.assign(
        static_cast<size_t>(std::max(0, board_data._vertical_size) * std::max(0, board_data._horizontal_size)), nullptr);
    _board_data._tile_control_columns = board_data._horizontal_size;
}

// The bounds check of the slot accessors goes by the logical state while the index goes by the
// column count, so state, slots and columns have to be reset together.
void BoardObjectsControl::board_data_clear() {
    _board_data._board_logical_state = model::BoardLogicalState();
    _board_data._tile_control.clear();
    _board_data._tile_control_columns = 0;
    _outside_tiles_list.clear();
}

TileControl* BoardObjectsControl::create_game_object_for_tile(const model::TileReference& tile_state, int32_t h,
                                                              int32_t v, engine::Vector3 local_position) {
    if (!tile_state) return nullptr;
    TileControl* tile = nullptr;
    if (tile_state->tile_value_is_border()) {
        tile = create_frame_piece(tile_state, h, v, local_position);
    } else {
        TileLookIdentifier identifier;
        // The look follows the row a tile belongs to in the solution, not the row it was shuffled
        // to. Subtracting 1 skips the top frame row: on a board 6 high, solution rows 1 to 4
        // become looks 0 to 3, matching the count given to identifiers_init.
        identifier._look_identifier = tile_state->_position_in_solution.y - 1;
        tile = instantiate_tile(_tile_template_full, local_position, {0, 0, 0}, tile_state, identifier, TileMeshType::Full);
    }
    if (tile && tile->_tile_game_object) tile->_tile_game_object->set_name(engine::format_text("Tile_v{0}_h{1}", v, h));
    return tile;
}

// The piece is chosen from the surroundings of the cell, with places off the board counting as
// frame. The logical state must therefore be filled already. A frame piece carries a default look
// identifier, as it belongs to no solution row.
TileControl* BoardObjectsControl::create_frame_piece(const model::TileReference& tile_state, int32_t h, int32_t v,
                                                     engine::Vector3 local_position) {
    const board_rules::FramePieceChoice choice = board_rules::frame_piece_for_cell(
        h, v, [this](int32_t x, int32_t y) { return is_out_of_board_or_border(x, y); });
    engine::SceneObject* template_object = _tile_template_full;
    TileMeshType mesh = TileMeshType::Full;
    if (choice.piece == board_rules::FramePiece::half) template_object = _tile_template_half, mesh = TileMeshType::Half;
    if (choice.piece == board_rules::FramePiece::quarter)
        template_object = _tile_template_quarter, mesh = TileMeshType::Quarter;
    // The offset shifts the piece from its cell's centre in the board's local units.
    const engine::Vector3 position = local_position + engine::Vector3{choice.offset_x, choice.offset_y, 0};
    const engine::Vector3 euler{0, 0, choice.rotated ? 90.0f : 0.0f};
    return instantiate_tile(template_object, position, euler, tile_state, TileLookIdentifier{}, mesh);
}

TileControl* BoardObjectsControl::instantiate_tile(engine::SceneObject* template_object, engine::Vector3 local_position,
                                                   engine::Vector3 local_euler, const model::TileReference& tile_state,
                                                   TileLookIdentifier identifier, TileMeshType mesh_type) {
    // With no template or no board transform the result is null, and board_create leaves that cell
    // without an object.
    if (!template_object || !_board_transform) return nullptr;
    // The copy becomes a child of the board, so the tiles follow when board_create moves the board
    // after making them.
    engine::SceneObject& copy =
        scene().instantiate_local(*template_object, &_board_transform->object(), local_position, local_euler);
    TileControl* tile = copy.get_component_in_children<TileControl>(true);
    if (!tile) {
        engine::log::error(engine::format_text("board_create, tile template \"{0}\" has no TileControl.", template_object->name()));
        // Without a TileControl nothing would track this object for board_clean, so it is removed
        // at once.
        copy.destroy();
        return nullptr;
    }
    copy.transform().set_local_scale(_tile_scale_flat_tile);
    // The shared tile list is handed over here because nothing in this method adds the tile to it;
    // board_clean destroys what that list holds.
    tile->init(this, tile_state, tile_looks(), identifier, _tiles_list, mesh_type);
    return tile;
}

// Rows count downwards while y grows upwards, hence the minus. With 1.8 per cell, position (2, 3)
// becomes (3.6, -5.4, 0).
engine::Vector3 BoardObjectsControl::position_in_board_to_local_position(Position position) {
    return {board_rules::tile_size * static_cast<float>(position.x), -board_rules::tile_size * static_cast<float>(position.y), 0};
}

// Adds the board's world position alone; a rotation or scale of the board is not applied to the
// offset. Without a board transform the offset counts from the world origin.
engine::Vector3 BoardObjectsControl::offset_in_board_to_world_position(engine::Vector3 offset) const {
    return (_board_transform ? _board_transform->position() : engine::Vector3{}) + offset;
}

TileControl* BoardObjectsControl::board_data_tile_control_get(Position position) const {
    return board_data_tile_control_get(position.y, position.x);
}

// Null means either a place off the board or a cell with no object, such as a vacant one. The slot
// is horizontal + vertical * columns: with 5 columns, vertical 3 and horizontal 2 give 17.
TileControl* BoardObjectsControl::board_data_tile_control_get(int32_t vertical, int32_t horizontal) const {
    if (!_board_data._board_logical_state.is_position_on_board(horizontal, vertical)) return nullptr;
    return _board_data._tile_control[static_cast<size_t>(horizontal + vertical * _board_data._tile_control_columns)];
}

// A place off the board is ignored without a message. The slot does not own the tile, so
// overwriting it destroys nothing.
void BoardObjectsControl::board_data_tile_control_set(int32_t vertical, int32_t horizontal, TileControl* tile_control) {
    if (!_board_data._board_logical_state.is_position_on_board(horizontal, vertical)) return;
    _board_data._tile_control[static_cast<size_t>(horizontal + vertical * _board_data._tile_control_columns)] = tile_control;
}

bool BoardObjectsControl::is_out_of_board_or_border(int32_t horizontal, int32_t vertical) const {
    const model::BoardLogicalState& logical = _board_data._board_logical_state;
    if (!logical.is_position_on_board(horizontal, vertical)) return true;
    const model::TileReference& tile = logical.board_get_tile(horizontal, vertical);
    // An empty reference on the board counts as neither outside nor frame, so the answer is false.
    return tile && tile->tile_value_is_border();
}

// The board size is accepted but plays no part; the difficulty alone decides the number of steps.
int32_t BoardObjectsControl::calculate_shuffle_steps(int32_t, int32_t, float difficulty_normalized) const {
    const int32_t steps = board_rules::shuffle_steps_for_difficulty(difficulty_normalized);
    engine::log::info(engine::format_text("calculate_shuffle_steps,  difficulty_normalized {0}, shuffle_steps {1}.",
                                          float_text(difficulty_normalized), steps));
    return steps;
}

// The same mix that board_create passes to the looks, so a change to one must be made in the
// other.
int32_t BoardObjectsControl::create_unique_seed_based_on_flavor_and_level() const {
    return board_rules::mix_level_seed(_unique_seed_for_level, _unique_seed_for_flavor);
}

int32_t BoardObjectsControl::calculate_identifiers_amount(const model::BoardDataForLevel& board_data, GameMode,
                                                          int32_t) const {
    // Must agree with the v_size - 2 that board_create passes to identifiers_init.
    return board_data._vertical_size - 2;
}

void BoardObjectsControl::notify_mutation_system_about_board_init() {
    if (_mutation_system) _mutation_system->board_init_try_to_mutate();
}

// Without a mutation system the data is simply dropped.
void BoardObjectsControl::notify_mutation_system_about_board_update(
    std::shared_ptr<MutationSystem::DataForMutation> data_for_mutation) {
    if (_mutation_system) _mutation_system->board_possibly_changed_try_to_mutate(std::move(data_for_mutation));
}

void BoardObjectsControl::notify_mutation_system_about_board_clear() {
    if (_mutation_system) _mutation_system->clear();
}

void BoardObjectsControl::shuffle_steps_preview() {
    // Showing the value is not an edit: the field's change handler is not called.
    if (_ui_shuffle_steps) _ui_shuffle_steps->set_text_without_notify(std::to_string(shuffle_steps));
}

void BoardObjectsControl::shuffle_steps_update(std::string_view new_value) {
    const std::string text(new_value);
    engine::log::info("shuffle_steps_update, new_value: " + text + ".");
    // An integer with optional blanks around it and an optional sign.
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // The view points into the local text, which must outlive the parsing. Input of blanks alone
    // gives an empty view and is refused below.
    std::string_view digits = first == std::string::npos ? std::string_view{} : std::string_view(text).substr(first, last - first + 1);
    // from_chars accepts a minus sign but neither a plus sign nor leading blanks, so both are
    // stripped first: " +12 " is parsed as "12".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The whole text has to be used up, so "12a" is refused although 12 was read, and 3000000000
    // fails as out of range for int32_t. On refusal the old shuffle_steps stays.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::log::error("shuffle_steps_update, Exception, new_value: " + text + ".");
        return;
    }
    shuffle_steps = parsed;
    engine::log::info("shuffle_steps_update, updated.");
}
