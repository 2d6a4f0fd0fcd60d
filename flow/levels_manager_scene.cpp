// The scene side of a level: its effects holder, the copies of scenario bodies under it, and the
// routine that refreshes the in-game time label.
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "flow/components.hpp"
#include "flow/levels_manager.hpp"
#include "ui/ui_controller_game.hpp"

void LevelsManager::effects_holder_create() {
    engine::SceneObject* parent = _effects_transform ? &_effects_transform->object() : nullptr;
    engine::SceneObject& holder = scene().create_object("EffectsForLevel", parent);
    _effects_for_current_level_object = holder;
    _effects_for_current_level_transform = &holder.transform();
}

// Everything a level placed under its holder goes with it.
void LevelsManager::effects_holder_destroy() {
    if (engine::SceneObject* holder = _effects_for_current_level_object.get()) {
        holder->set_active(false);
        holder->destroy();
    }
    _effects_for_current_level_object.reset();
    _effects_for_current_level_transform = nullptr;
}

engine::Handle<engine::SceneObject> LevelsManager::scenario_body_copy(const MovableBody& movable_body) {
    const engine::SceneObject* body_template = movable_body.body.get();
    engine::SceneObject* holder = _effects_for_current_level_object.get();
    if (!body_template || !holder) return {};
    const auto& placement = movable_body.transform;
    engine::SceneObject& copy = scene().instantiate_world(
        *body_template, holder, engine::Vector3{placement.position[0], placement.position[1], placement.position[2]},
        engine::Vector3{0.0f, 0.0f, placement.angle});
    copy.set_active(false);
    return copy;
}

// Ends with its level: when the level is completed or deleted, or as soon as another level has been
// created in its place, so one routine at most refreshes the label.
engine::Routine<> LevelsManager::time_updater(uint64_t level_generation) {
    ++_time_updaters_running;
    struct Count {
        int& running;
        ~Count() { --running; }
    } count{_time_updaters_running};

    UIControllerGame* game_window = _components->_ui_controller_game;
    game_window->set_game_label_level_time_text(0, 0);
    auto is_current = [this, level_generation] {
        return level_generation == _level_generation && _is_there_level_loaded && !_level_current.is_level_completed;
    };
    while (is_current()) {
        co_await engine::wait_seconds(_wait_interval_between_time_updates_in_seconds);
        if (!is_current()) break;
        if (_is_holding_game_for_animation) continue;
        const int64_t total_seconds = static_cast<int64_t>(play_time_in_milliseconds() / 1000);
        game_window->set_game_label_level_time_text(static_cast<int>((total_seconds / 60) % 60),
                                                    static_cast<int>(total_seconds % 60));
    }
}
