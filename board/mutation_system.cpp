/*
 * Runs board mutations one at a time as coroutines and tells the board when one has changed it. A
 * request made for one occasion joins a queue and starts the collector routine if it is idle;
 * standing requests are kept in a second list and run after each queued one. For each request the
 * collector looks up a mutator by event, steps it, waits until its results say the physical part
 * is over, then calls back. A clear raises a flag that these loops watch, and the lists are
 * emptied once it is handled. The board pointers and the last results are static, so all systems
 * share them.
 */
#include "board/mutation_system.hpp"

#include <algorithm>
#include <cmath>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/messenger.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

bool MutationSystem::TileReference::_is_initialized = false;
// Separate from the pointer of the same name in MutationSystem: this one is taken by the first
// init until it is released, the other is replaced on every init.
BoardObjectsControl* MutationSystem::TileReference::_board_objects_control = nullptr;
BoardObjectsControl* MutationSystem::_board_objects_control = nullptr;
// Starts as an empty object and not as null, so a mutator can read the previous results before
// anything has changed.
MutationSystem::Results MutationSystem::_last_mutation_results = std::make_shared<MutationSystem::MutationResults>();
std::vector<model::Position> MutationSystem::_positions_under_auto_mutation;

// ---- TileReference

MutationSystem::TileReference::TileReference(TileControl* tile_control, model::Position position_in_board)
    : _tile_control(tile_control), _position_in_board(position_in_board) {}

MutationSystem::TileReference::TileReference(TileControl* tile_control)
    : _tile_control(tile_control),
      _position_in_board(tile_control && tile_control->get_state_for_read_only()
                             ? tile_control->get_state_for_read_only()->_tile_position
                             : model::BoardLogicalState::_invalid_position_in_board) {}

// With no board registered the reference still keeps the cell but holds no tile.
MutationSystem::TileReference::TileReference(model::Position position_in_board)
    : _tile_control(_board_objects_control ? _board_objects_control->board_data_tile_control_get(position_in_board)
                                           : nullptr),
      _position_in_board(position_in_board) {}

// A reference without a tile matches by stored cell, so it equals any reference stored with that
// cell. Two references that hold different tiles differ even when their stored cells agree.
bool MutationSystem::TileReference::Equals(const TileReference& other) const {
    if (_tile_control && other._tile_control) return _tile_control.get() == other._tile_control.get();
    return _position_in_board == other._position_in_board;
}

bool MutationSystem::TileReference::IsInList(const std::vector<TileReference>* list) const {
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [this](const TileReference& r) { return Equals(r); });
}

// The stored cell stays as it was at construction, while a held tile reports where its state says
// it is now, so the two can differ after a move.
model::Position MutationSystem::TileReference::get_position() const {
    if (_tile_control && _tile_control->get_state_for_read_only())
        return _tile_control->get_state_for_read_only()->_tile_position;
    return _position_in_board;
}

void MutationSystem::TileReference::init(BoardObjectsControl* board_objects_control) {
    if (_is_initialized) return;
    _is_initialized = true;
    _board_objects_control = board_objects_control;
}

// Only the board that holds the reference can give it up; a call for another board changes
// nothing. Until this happens, init ignores every new board.
void MutationSystem::TileReference::release(const BoardObjectsControl* board_objects_control) {
    if (_board_objects_control != board_objects_control) return;
    _is_initialized = false;
    _board_objects_control = nullptr;
}

// ---- MutationSystem

MutationSystem::MutationSystem() { fill_actions(); }

// Only the base is copied. Queues, flags and the callback start from their defaults, so a copy has
// no requests, counts as idle and needs its own init before it can call anyone back.
MutationSystem::MutationSystem(const MutationSystem& other) : engine::Cloneable<MutationSystem>(other) {
    fill_actions();
}

// Events without an entry here can still be requested, but the collector finds no mutator and
// passes over them.
void MutationSystem::fill_actions() {
    _map_mutation_event_to_actions = {
        {MutationEvent::init, &MutationSystem::mutating_action_for_init},
        {MutationEvent::update, &MutationSystem::mutating_action_for_update},
        {MutationEvent::slide_one, &MutationSystem::mutating_action_for_slide_one},
    };
}

void MutationSystem::release_board(const BoardObjectsControl* board_objects_control) {
    if (_board_objects_control == board_objects_control) _board_objects_control = nullptr;
}

void MutationSystem::init(BoardObjectsControl* board_objects_control, std::function<void()> on_mutated_callback) {
    _board_objects_control = board_objects_control;
    _on_mutated_callback = std::move(on_mutated_callback);
}

// An init queued while a clear is pending would be wiped along with the old requests, so it is
// only noted and handle_clear issues it afterwards.
void MutationSystem::board_init_try_to_mutate() {
    if (_clear_requested) {
        _init_requested_while_clear_requested = true;
        return;
    }
    auto request = std::make_shared<MutationRequestData>();
    request->mutation_event = MutationEvent::init;
    request->data_for_mutation = std::make_shared<DataForMutation>();
    mutation_request(std::move(request));
}

void MutationSystem::board_possibly_changed_try_to_mutate(std::shared_ptr<DataForMutation> data_for_mutation) {
    auto request = std::make_shared<MutationRequestData>();
    request->mutation_event = MutationEvent::update;
    request->data_for_mutation = std::move(data_for_mutation);
    mutation_request(std::move(request));
}

// A one-time request wakes the collector. A standing one is only stored: it first runs when the
// collector next makes its pass, and it stays in the list until a clear.
void MutationSystem::mutation_request(std::shared_ptr<MutationRequestData> request) {
    if (request->mutation_occasion == MutationOccasion::once) {
        _mutation_request_queue_high_priority.push_back(std::move(request));
        mutator_collector_scheduler();
    } else {
        _mutation_after_every_change_low_priority.push_back(std::move(request));
    }
}

void MutationSystem::clear() {
    _clear_requested = true;
    if (!_is_running_mutator_collector_async) handle_clear();
}

// Both flags are lowered before the noted init is issued; with the clear still flagged,
// board_init_try_to_mutate would merely note it again. Returns whether a clear was carried out.
bool MutationSystem::handle_clear() {
    if (!_clear_requested) return false;
    _clear_requested = false;
    _mutation_request_queue_high_priority = {};
    _mutation_after_every_change_low_priority = {};
    if (_init_requested_while_clear_requested) {
        _init_requested_while_clear_requested = false;
        board_init_try_to_mutate();
    }
    return true;
}

// A pending clear takes precedence: it also drops the request that was just added, and this call
// then starts no routine itself.
void MutationSystem::mutator_collector_scheduler() {
    if (!handle_clear() && !_is_running_mutator_collector_async) start_routine(mutator_collector_async());
}

engine::Routine<> MutationSystem::mutator_collector_async() {
    // Raised before any request runs, so requests made by mutators or callbacks join the queue and
    // do not start a second collector.
    _is_running_mutator_collector_async = true;
    auto queue_empty = [this] { return _mutation_request_queue_high_priority.empty(); };
    while (clear_not_requested()) {
        if (!queue_empty()) {
            // The shared pointer is copied before the entry is erased, because run_request works
            // on a plain pointer and the request must live through every wait.
            auto request = _mutation_request_queue_high_priority[_mutation_request_queue_top_index];
            _mutation_request_queue_high_priority.erase(_mutation_request_queue_high_priority.begin());
            auto action = _map_mutation_event_to_actions.find(request->mutation_event);
            // A kind without a mutator is dropped; the queue goes on.
            if (action != _map_mutation_event_to_actions.end()) {
                bool changed = false;
                // Each round gets fresh results, as the last ones may be kept as the previous
                // results. Repeating suits only mutators that finally report no change; one that
                // always reports a change, as the update mutator does, would go on until a clear.
                do {
                    auto results = std::make_shared<MutationResults>();
                    auto run = run_request(request.get(), &action->second, &results);  // named: see run_request
                    co_await run;
                    changed = results->_is_anything_changed;
                } while (clear_not_requested() && request->is_run_until_nothing_changes && changed);
            }
        }
        _positions_under_auto_mutation.clear();
        bool changed_in_pass = false;
        // Standing requests run in order, and a pass in which any of them changed the board is
        // followed by another, since a change may give an earlier one new work. A newly queued
        // one-time request ends the passes and goes first.
        do {
            changed_in_pass = false;
            const size_t amount = _mutation_after_every_change_low_priority.size();
            for (size_t index = 0; clear_not_requested() && queue_empty() && index < amount; ++index) {
                auto request = _mutation_after_every_change_low_priority[index];
                auto action = _map_mutation_event_to_actions.find(request->mutation_event);
                if (action == _map_mutation_event_to_actions.end()) continue;
                bool changed = false;
                do {
                    auto results = std::make_shared<MutationResults>();
                    auto run = run_request(request.get(), &action->second, &results);  // named: see run_request
                    co_await run;
                    changed = results->_is_anything_changed;
                    // Accumulated over the pass: if the first request changes the board and the
                    // second does not, another pass is still due.
                    changed_in_pass = changed_in_pass || changed;
                } while (clear_not_requested() && queue_empty() && request->is_run_until_nothing_changes && changed);
            }
        } while (clear_not_requested() && queue_empty() && changed_in_pass);
        if (queue_empty()) break;
    }
    // Lowered before the clear is handled, because an init noted during the clear is issued from
    // there and can start a new collector only if this one counts as finished.
    _is_running_mutator_collector_async = false;
    handle_clear();
}

// The results slot is copied so the results outlive the caller's variable, and the call stays in
// this coroutine's frame because the mutator keeps a reference to it between steps. Changed
// results are recorded before the board is called back. After a clear the record is still made,
// but neither the closing callback nor the board's is called.
engine::Routine<> MutationSystem::run_request(const MutationRequestData* request, const Mutator* mutator,
                                              Results* results_slot) {
    if (request->callback_before_mutation_run && clear_not_requested()) request->callback_before_mutation_run();
    const Results results = *results_slot;
    const MutatorCall call{request->mutation_event, request->data_for_mutation, _board_objects_control, results,
                           _last_mutation_results};
    engine::Routine<bool> sequence = (*mutator)(*this, call);
    // Named waits: g++ 12 destroys temporaries inside a co_await expression twice.
    auto mutator_steps = run_mutator(&sequence);
    co_await mutator_steps;
    auto physical_part = block_until_mutation_results_done(results.get());
    co_await physical_part;
    if (request->callback_after_mutation_run && clear_not_requested()) request->callback_after_mutation_run();
    if (results->_is_anything_changed) _last_mutation_results = results;
    call_on_mutate_if_mutated(*results);
}

engine::Routine<> MutationSystem::run_mutator(engine::Routine<bool>* sequence) {
    // Step the mutator at once, then once per frame, until it ends or a clear comes.
    while (clear_not_requested() && sequence->step()) co_await engine::next_frame();
}

// A mutator has to set the done flag on every path, including its failures; otherwise the queue
// stands still until a clear.
engine::Routine<> MutationSystem::block_until_mutation_results_done(const MutationResults* results) {
    auto physical_done = engine::wait_until([this, results] { return _clear_requested || results->_is_done_blocking_others; });
    co_await physical_done;
}

void MutationSystem::call_on_mutate_if_mutated(const MutationResults& results) {
    if (clear_not_requested() && results._is_anything_changed && _on_mutated_callback) _on_mutated_callback();
}

engine::Routine<bool> MutationSystem::mutating_action_for_init(MutationSystem& system, const MutatorCall& call) {
    // The init mutation verifies the new board itself and reports no change, so the queue does not
    // call back a second time.
    if (system._on_mutated_callback) system._on_mutated_callback();
    call.results->_is_anything_changed = false;
    call.results->_is_done_blocking_others = true;
    co_yield true;
}

// The board was already changed by whoever sent the request, so there is nothing to move or wait
// for; reporting a change is what triggers the call back to the board.
engine::Routine<bool> MutationSystem::mutating_action_for_update(MutationSystem&, const MutatorCall& call) {
    if (call.data) call.results->_last_mutated_list = call.data->_tile_reference_list;
    call.results->_is_anything_changed = true;
    call.results->_is_done_blocking_others = true;
    co_yield true;
}

// Expects exactly two references: the first gives the tile and its starting cell, the second the
// destination cell. With other data, no board or no tile, it finishes at once and reports no
// change.
engine::Routine<bool> MutationSystem::mutating_action_for_slide_one(MutationSystem&, const MutatorCall& call) {
    BoardObjectsControl* board = call.board;
    const std::shared_ptr<DataForMutation> data = call.data;
    const Results results = call.results;
    TileControl* tile = nullptr;
    if (board && data && data->_tile_reference_list.size() == 2) tile = data->_tile_reference_list[0]._tile_control.get();
    if (!tile) {
        results->_is_done_blocking_others = true;
        co_yield false;
        co_return;
    }
    const model::Position from = data->_tile_reference_list[0]._position_in_board;
    const model::Position to = data->_tile_reference_list[1]._position_in_board;
    model::BoardLogicalState& logical = board->_board_data._board_logical_state;
    // The freed cell takes a fresh vacant tile: the run search and the shuffle expect a tile in
    // every cell.
    logical.board_set_tile(from, std::make_shared<model::TileState>(model::TileState::tile_value_vacant, from));
    board->board_data_tile_control_set(from.y, from.x, nullptr);
    // The starting cell is emptied before the destination is filled, so a request whose two cells
    // are equal leaves the tile in place.
    logical.board_set_tile(to, tile->_tile_state);
    board->board_data_tile_control_set(to.y, to.x, tile);
    model::BoardLocker* locker = board->_board_locker_owned_by_mutation_system.get();
    if (locker) {
        // Both cells stay locked for the length of the slide. The completion unlocks them before
        // it sets the done flag, so the queue does not move on while they are held.
        locker->lock_if_can(from);
        locker->lock_if_can(to);
    }
    // Built after the control grid was updated, so the reference finds the moved tile at its new
    // cell. The results are filled before the slide starts because a slide of no length calls back
    // from inside physical_slide.
    results->_last_mutated_list.push_back(TileReference(to));
    results->_is_anything_changed = true;
    physical_slide(*tile, board->position_in_board_to_local_position(to), false, [board, from, to, results] {
        if (board->_board_locker_owned_by_mutation_system) {
            board->_board_locker_owned_by_mutation_system->unlock(from);
            board->_board_locker_owned_by_mutation_system->unlock(to);
        }
        results->_is_done_blocking_others = true;
    });
    co_yield true;
}

// Looks around the tile's current cell, not the stored one. Missing neighbours and tiles that are
// not numbers never match, whatever their stored value.
bool MutationSystem::is_one_of_the_neighboring_tile_has_value(const TileReference& tile_reference, int32_t value,
                                                             BoardObjectsControl* board_objects_control) {
    if (!board_objects_control) return false;
    const model::BoardLogicalState& logical = board_objects_control->_board_data._board_logical_state;
    const model::Position position = tile_reference.get_position();
    for (auto direction : logical._move_directions_without_stay_list) {
        const model::TileReference neighbour = logical.board_get_neighboring_tile_state(position, direction);
        if (neighbour && neighbour->tile_value_is_number() && neighbour->_tile_int_value == value) return true;
    }
    return false;
}

void MutationSystem::physical_slide(TileControl& tile_control, engine::Vector3 target, bool is_tile_touched,
                                    std::function<void()> callback_on_move_done) {
    engine::Transform& moved = tile_control._tile_game_object->transform();
    if (is_tile_touched) engine::Messenger::default_instance().publish(EventTileTouched({moved.position()}));
    const engine::Vector3 local = moved.local_position();
    const float cell = std::max(board_rules::tile_size, board_rules::tile_size);
    // Adds the distances along x and y and ignores z: half a cell takes 0.45 s, while three cells
    // would give 2.7 s and are cut to 0.9 s.
    const float duration =
        std::min(0.9f, (std::fabs(target.x - local.x) + std::fabs(target.y - local.y)) / cell * 0.9f);
    BoardObjectsControl* board = _board_objects_control;
    auto completion = [board, target, callback = std::move(callback_on_move_done)] {
        // Converted when the slide ends, so the event carries the world position the target has by
        // then. Without a board the local target is published as it is.
        const engine::Vector3 world = board ? board->offset_in_board_to_world_position(target) : target;
        engine::Messenger::default_instance().publish(EventTileEndMoving({world}));
        if (callback) callback();
    };
    // A tile already at its target skips the animation but still publishes the end of the move and
    // calls back, so a waiting mutation is released.
    if (duration != 0.0f)
        tile_control.physical_slide(target, duration, std::move(completion));
    else
        completion();
}
