#pragma once
// The board's mutation request queue: requested mutations run one after the other, each over one
// or more frames, and the board is called back whenever one changed it. Every board change reaches
// its verification this way: an init request when a board is built, an update request when a move
// ends. The queue is driven by a routine that starts on demand and ends when nothing is left; a
// clear (a win, a removed board) is deferred while that routine runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "model/position.hpp"

class BoardObjectsControl;
class TileControl;

class MutationSystem : public engine::Cloneable<MutationSystem> {
public:
    enum class MutationEvent : int32_t {
        init = 0,
        update = 1,
        merge_two = 2,
        merge_two_auto = 3,
        merge_three_auto = 4,
        split_to_two = 5,
        slide_one = 6,
        slide_multiple = 7,
        swap_two = 8,
        release_after_drag_one = 9,
        feeder_auto = 10,
    };
    enum class MutationOccasion : int32_t { once = 0, after_every_board_change = 1 };

    // A tile of the board and its cell.
    class TileReference {
    public:
        TileReference(const TileReference& other) = default;
        TileReference& operator=(const TileReference& other) = default;
        TileReference(TileControl* tile_control, model::Position position_in_board);
        // The tile and, as position, its state's current cell ((-1, -1) for no tile).
        explicit TileReference(TileControl* tile_control);
        // The cell and the tile the board holds there now.
        explicit TileReference(model::Position position_in_board);

        // Same tile object when both hold one, otherwise the same cell.
        bool Equals(const TileReference& other) const;
        bool IsInList(const std::vector<TileReference>* list) const;
        // The tile's current cell when a tile is held, else the stored cell.
        model::Position get_position() const;

        // Takes the board on the first call only.
        static void init(BoardObjectsControl* board_objects_control);
        // Lets a board that goes away release the static reference, so the next board can take it.
        static void release(const BoardObjectsControl* board_objects_control);

        engine::Handle<TileControl> _tile_control;
        model::Position _position_in_board;
        static bool _is_initialized;
        static BoardObjectsControl* _board_objects_control;
    };

    class DataForMutation {
    public:
        std::vector<TileReference> _tile_reference_list;
    };

    class MutationResults {
    public:
        bool _is_done_blocking_others = false;  // the physical part is over; the queue waits for it
        bool _is_anything_changed = false;
        std::vector<TileReference> _last_mutated_list;
        bool _is_physical_done = false;
    };

    class MutationRequestData {
    public:
        MutationEvent mutation_event = MutationEvent::init;
        MutationOccasion mutation_occasion = MutationOccasion::once;
        bool is_run_until_nothing_changes = false;
        std::shared_ptr<DataForMutation> data_for_mutation;
        std::function<void()> callback_before_mutation_run;
        std::function<void()> callback_after_mutation_run;
    };

    using Results = std::shared_ptr<MutationResults>;
    // What a mutator works on: the request's event and data, the board, its own results and the
    // last results in which something changed.
    struct MutatorCall {
        MutationEvent event = MutationEvent::init;
        std::shared_ptr<DataForMutation> data;
        BoardObjectsControl* board = nullptr;
        Results results;
        Results previous;
    };
    // A mutator does its work in steps, yielding after each; the queue steps it once at once and
    // then once per frame. The call outlives the mutator's steps.
    using Mutator = std::function<engine::Routine<bool>(MutationSystem&, const MutatorCall&)>;

    MutationSystem();
    MutationSystem(const MutationSystem& other);
    // A board that goes away lets go of the static reference.
    static void release_board(const BoardObjectsControl* board_objects_control);

    void init(BoardObjectsControl* board_objects_control, std::function<void()> on_mutated_callback);
    void board_init_try_to_mutate();
    void board_possibly_changed_try_to_mutate(std::shared_ptr<DataForMutation> data_for_mutation);
    void mutation_request(std::shared_ptr<MutationRequestData> request);
    void clear();
    bool handle_clear();
    bool clear_not_requested() const { return !_clear_requested; }
    void mutator_collector_scheduler();
    void any_mutation_blocked_due_to_mutation_only_mark() { _is_any_mutation_blocked_due_to_mutation_only = true; }
    void any_mutation_blocked_due_to_mutation_only_clear() { _is_any_mutation_blocked_due_to_mutation_only = false; }

    static bool is_one_of_the_neighboring_tile_has_value(const TileReference& tile_reference, int32_t value,
                                                         BoardObjectsControl* board_objects_control);
    // Slides a tile to a local target at 0.9 s a cell (at most 0.9 s); at the end publishes the
    // target's world position as the end of a move and calls back.
    static void physical_slide(TileControl& tile_control, engine::Vector3 target, bool is_tile_touched,
                               std::function<void()> callback_on_move_done);

    bool is_running() const { return _is_running_mutator_collector_async; }
    size_t queued_requests() const { return _mutation_request_queue_high_priority.size(); }

    static BoardObjectsControl* _board_objects_control;
    TileControl* _last_moved_tile_control = nullptr;
    bool _clear_requested = false;
    bool _init_requested_while_clear_requested = false;
    std::vector<std::shared_ptr<MutationRequestData>> _mutation_request_queue_high_priority;
    std::vector<std::shared_ptr<MutationRequestData>> _mutation_after_every_change_low_priority;
    static constexpr int _mutation_request_queue_top_index = 0;
    bool _is_any_mutation_blocked_due_to_mutation_only = false;
    bool _is_running_mutator_collector_async = false;
    static Results _last_mutation_results;
    static std::vector<model::Position> _positions_under_auto_mutation;
    std::function<void()> _on_mutated_callback;
    std::map<MutationEvent, Mutator> _map_mutation_event_to_actions;

private:
    engine::Routine<> mutator_collector_async();
    // Runs one request (its mutator, the waits and the callbacks); fills `results`. Coroutines take
    // plain pointers here: their callers keep the objects alive for the whole run.
    engine::Routine<> run_request(const MutationRequestData* request, const Mutator* mutator, Results* results);
    // The two waits of one request: the mutator's steps (at once, then once per frame), then its
    // physical part; each ends early when a clear comes.
    engine::Routine<> run_mutator(engine::Routine<bool>* sequence);
    engine::Routine<> block_until_mutation_results_done(const MutationResults* results);
    void call_on_mutate_if_mutated(const MutationResults& results);

    static engine::Routine<bool> mutating_action_for_init(MutationSystem& system, const MutatorCall& call);
    static engine::Routine<bool> mutating_action_for_update(MutationSystem& system, const MutatorCall& call);
    static engine::Routine<bool> mutating_action_for_slide_one(MutationSystem& system, const MutatorCall& call);
    void fill_actions();
};
