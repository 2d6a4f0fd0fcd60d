#pragma once
// Owner of the level being played: holds the five level packs, creates and deletes a level, runs the
// level's timed events and the completion check once per frame, counts play time, moved tiles and
// hints, and records every game, won or abandoned, in the saved data.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/board_links.hpp"
#include "engine/component.hpp"
#include "engine/date_time.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "save/game_mode.hpp"
#include "flow/level_records.hpp"
#include "flow/screen_margins.hpp"
#include "model/board_data_for_level.hpp"
#include "model/time_counter_with_suspensions.hpp"
#include "presentation/level_flow.hpp"
#include "services/current_level_data.hpp"
#include "save/level_amount_source.hpp"

namespace engine {
class Animator;
class Camera;
class ParticleEmitter;
}  // namespace engine
class Components;
class HandMover;
class AnimationHub;
class PersistentDataController;
class Shuffler;
class AudioEffects;
class BoardObjectsControl;
class GameBackgroundAnimationController;
class GoogleGameManager;

class LevelsManager : public engine::Component,
                      public LevelsManagerRecords,
                      public LevelAmountSource,
                      public LevelMoveCounter,
                      public LevelFlow {
public:
    struct LevelData {
        model::BoardDataForLevel board_data;
        std::vector<std::string> scenarios;
        bool is_level_completed = false;
    };

    // Snapshot of the running level for the analytics events.
    using CurrentLevelData = ::CurrentLevelData;

    static constexpr int _level_id_invalid = -1;
    using DueFunction = void (LevelsManager::*)(const TimedEvent&);

    // Scene references.
    Components* _components = nullptr;
    engine::Camera* _main_camera = nullptr;                 // not read
    engine::Transform* _level_parent_transform = nullptr;   // not read
    GoogleGameManager* _google_game_manager = nullptr;      // not read
    HandMover* _hand_mover = nullptr;
    AnimationHub* _animation_hub = nullptr;
    PersistentDataController* _persistent_data_controller = nullptr;
    Shuffler* _shuffler = nullptr;
    AudioEffects* _audio_effects = nullptr;
    BoardObjectsControl* board_objects_control = nullptr;
    GameBackgroundAnimationController* _game_background_animation_controller = nullptr;
    engine::Transform* _effects_transform = nullptr;  // parent of each level's effects holder
    engine::Animator* _animator = nullptr;              // driven by animation events; none in the scene yet
    engine::ParticleEmitter* _particle_system = nullptr;  // started and stopped by particle events

    // Authored content.
    std::vector<LevelData> _levels_01, _levels_02, _levels_03, _levels_04, _levels_05;
    // Why each pack did not load (a missing or damaged file), empty for a pack that did. A pack that did
    // not load has no levels, and its mode's saved scores are left as they are.
    std::array<std::string, game_modes_amount> _level_packs_unavailable;
    std::vector<ScenarioType> _scenarios;
    int _unique_seed_for_flavor = 0;
    float _wait_interval_between_time_updates_in_seconds = 0.33f;

    ScreenMargins _available_playing_area_in_world_space;  // copy made at start-up; not read
    // Of the item-based levels; not read.
    int item_instantiated_counter = 0;
    std::vector<BasicTransform> _level_items_chosen_initial_position;

    void init();
    void level_create(GameMode game_mode, int level_id);
    void level_delete_current();
    uint32_t level_get_amount(GameMode game_mode) const override;
    bool level_pack_is_loaded(GameMode game_mode) const override;
    int level_get_current() const override { return _level_current_id; }
    GameMode game_mode_get_current() const override { return _game_mode; }
    std::vector<LevelData>& get_levels_by_index(int index);
    CurrentLevelData get_current_level_data() const;

    // The board reports every tile a slide moves.
    void from_item_touched_callback() override;
    void hold_game_for_animation(bool is_hide_game_panel);
    void unhold_game_for_animation();
    // Operations of the item-based levels; no board calls them.
    int from_item_callback_get_sorting_layer_order() { return _item_last_sorting_layer++ * 3; }
    void from_item_dragging_and_clear_inside(bool is_clear);
    void level_completed_freeze_all_items();
    void from_item_callback_item_register(int) {}
    void level_items_release_all() {}
    void game_pause(bool) {}
    void all_items_control_and_pause(bool is_control, bool is_pause, bool is_reset_to_default);

    void set_callback_level_completed(std::function<void()> callback) { _callback_level_completed = std::move(callback); }
    void set_callback_level_terminated(std::function<void()> callback) { _callback_level_terminated = std::move(callback); }

    // Hints.
    void before_hint(bool is_need_to_lock_and_unlock_items_and_ui) override;
    void after_hint(bool is_need_to_lock_and_unlock_items_and_ui);
    void hint(bool is_need_to_lock_and_unlock_items_and_ui) override;

    // Timed events and the scenarios that queue them. No level names a scenario yet, so nothing
    // in the game loads one.
    void level_event_queue_add(const TimedEvent& event);
    void level_event_queue_handler();
    void release_level_event_queue() { _level_event_queue.clear(); }
    void release_level_solutions() { _solutions.clear(); }
    void init_level_scenarios();
    bool scenario_load_to_event_loop(const std::string& scenario_name);
    void add_motion_event(int item_to_move_id, float motion_duration, bool hide_hand_at_the_end,
                          bool hand_start_from_current_position, const TimedTransform& timed_transform);
    const std::list<TimedEvent>& level_event_queue() const { return _level_event_queue; }
    bool is_level_event_execution_blocked() const { return _level_event_execution_blocked; }
    bool is_there_are_scenarios_at_start() const { return _is_there_are_scenarios_at_start; }

    // Callbacks of the hand and of the celebration hub.
    void event_execution_hand_move_done(int object_id);
    void event_execution_hand_demonstration_done(int) {}
    void callback_from_animation_done(int animation_id);
    void callback_from_animation_skip(int animation_id);
    // Event handlers that no kind selects.
    void event_focus_on(const TimedEvent&) {}
    void event_show_character(const TimedEvent& event);
    void hand_motion_advance_state(bool) {}
    static bool is_item_close_enough_to_destination(const std::array<float, 3>& position,
                                                    const std::array<float, 3>& scale,
                                                    const std::array<float, 3>& rotation,
                                                    const BasicTransform& destination);

    // Engine callbacks.
    void on_frame_step() override;
    void on_application_pause(bool is_paused) override;

    // State read by the windows and the tests.
    bool is_there_level_loaded() const override { return _is_there_level_loaded; }
    bool is_level_completed() const override { return _level_current.is_level_completed; }
    bool is_holding_game_for_animation() const override { return _is_holding_game_for_animation; }
    uint32_t level_touches_counter() const { return _level_touches_counter; }
    uint32_t level_hints_counter() const { return _level_hints_counter; }
    engine::TimeSpan play_time() const { return _play_time.get(); }
    int time_updaters_running() const { return _time_updaters_running; }

private:
    void init_due_functions();
    void completion_check();
    void level_completed_effect_start();
    void record_level_end(bool is_won);
    uint32_t play_time_in_milliseconds() const;
    engine::Routine<> time_updater(uint64_t level_generation);
    void effects_holder_create();
    void effects_holder_destroy();
    engine::Handle<engine::SceneObject> scenario_body_copy(const MovableBody& movable_body);

    // The due functions, one per event kind.
    void event_execution_hand_move(const TimedEvent& event);
    void event_hide_hand(const TimedEvent& event);
    void event_show_text(const TimedEvent& event);
    void event_hint_done(const TimedEvent& event);
    void event_place_object(const TimedEvent& event);
    void event_hint(const TimedEvent& event);
    void event_ui_control(const TimedEvent& event);
    void event_execution_hand_demonstration(const TimedEvent& event);
    void event_animation(const TimedEvent& event);
    void event_play_sound(const TimedEvent&) {}
    void event_particle_effect(const TimedEvent& event);
    void event_custom_effect(const TimedEvent&) {}

    int _level_current_id = _level_id_invalid;
    std::array<uint32_t, game_modes_amount> _level_amount{};
    bool _is_there_level_loaded = false;
    LevelData _level_current;
    std::array<std::vector<LevelData>*, game_modes_amount> _levels{};
    std::function<void()> _callback_level_completed;
    std::function<void()> _callback_level_terminated;
    std::unordered_map<std::string, size_t> _scenarios_map;
    std::array<DueFunction, static_cast<size_t>(DueFunctionKind::FUNCTIONS_AMOUNT)> _due_functions{};
    HandMode _hand_mode = HandMode::idle;
    engine::DateTime _level_date_start;
    model::TimeCounterWithSuspensions _play_time;
    std::list<TimedEvent> _level_event_queue;
    std::vector<TimedEvent> _solutions;
    uint32_t _level_touches_counter = 0;
    uint32_t _level_hints_counter = 0;
    GameMode _game_mode = GameMode::OmbrevaneOne;
    int _item_last_sorting_layer = 1;
    bool _level_event_execution_blocked = false;
    bool _is_holding_game_for_animation = false;
    bool _is_there_are_scenarios_at_start = false;
    engine::Handle<engine::SceneObject> _effects_for_current_level_object;
    engine::Transform* _effects_for_current_level_transform = nullptr;  // the holder's, while it lives
    // Each created level gets a new generation; a time-label routine of an older one ends itself.
    uint64_t _level_generation = 0;
    int _time_updaters_running = 0;
};
