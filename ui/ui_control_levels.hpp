#pragma once
// The level list window: one tab per level pack and, for the selected pack, a scrolling grid with
// one cell per level (its number, victories and attempts). Touching a cell plays that level.
#include <array>
#include <cstdint>

#include "engine/component.hpp"
#include "save/game_mode.hpp"
#include "services/advertisements_controller.hpp"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class UIRegistry;
class UIPooledGridController;

class UIControlLevels : public engine::Component {
public:
    using StatusCallback = AdvertisementsController::StatusCallback;

    UIRegistry* _components = nullptr;
    // Set by the scene.
    std::array<engine::Button*, game_modes_amount> _buttons_for_game_modes{};
    // The mark under the shown pack's tab (the tab's own selected look goes with the next touch).
    std::array<engine::SceneObject*, game_modes_amount> _marks_for_game_modes{};
    UIPooledGridController* _ui_pooled_grid_controller = nullptr;
    // The list without pooling: one cell per level copied under _levels_content from one of three
    // templates (a won level, a level not won but open, a level not won and not open). The window
    // shows the pooled grid; nothing in the game fills this list.
    engine::SceneObject* _levels_content = nullptr;
    engine::SceneObject* _level_won_template = nullptr;
    engine::SceneObject* _level_open_template = nullptr;
    engine::SceneObject* _level_not_open_template = nullptr;

    // Selects a pack and refills the grid; unforced, the pack already shown is left as it is.
    void init_levels_content(bool is_force_update, GameMode game_mode);
    // Tab handler, bound with the pack's number.
    void button_levels_game_mode_change(int game_mode);
    void button_levels_back();
    // What touching the cell of level `level_id` of the pack does.
    std::function<void()> button_level_change_triggers_creator(const StatusCallback& callback, GameMode game_mode,
                                                               uint32_t level_id);

    // The list without pooling: a cell per level of the pack, and every cell removed at once.
    void levels_content_populate(const StatusCallback& callback, GameMode game_mode, uint32_t amount);
    void levels_content_delete_all();

    GameMode current_game_mode() const { return _current_game_mode; }

private:
    void levels_content_populate_pooled(const StatusCallback& callback, GameMode game_mode, uint32_t amount);
    void button_level_change(const StatusCallback& callback, GameMode game_mode, uint32_t level_id);
    void callback_from_init_levels_content(AdvertisementsController::ADSLoadingStatus status);

    GameMode _current_game_mode = GameMode::OmbrevaneOne;
};
