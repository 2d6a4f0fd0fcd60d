/*
 * Fills the level list for one pack and sends a touch on a cell to the game flow. Choosing a pack
 * marks its tab, asks the flow for the number of levels and rebuilds the grid's records from the
 * saved scores. Each record carries a click action that requests its level together with a status
 * callback, and the status that comes back drives the move from this window to the game. A second
 * path builds one scene object per level from templates and shares the score lookup and the click
 * action. Level ids count from 0, while the numbers shown count from 1.
 */
#include "ui/ui_control_levels.hpp"

#include <memory>
#include <vector>

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "save/persistent_data_controller.hpp"
#include "ui/gameplay_requests.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_pooled_grid_controller.hpp"
#include "ui/ui_registry.hpp"

namespace {

// The victories and attempts of one level; a level the saved tree has no score for was never played.
const PersistentDataController::LevelScore* saved_score(const PersistentDataController::GameStateByGameModeSave* mode,
                                                        uint32_t level_id) {
    // Scores are reached by level id, so a list shorter than the pack is normal: with 3 scores
    // saved, id 3 gives null, as does an empty slot.
    if (!mode || !mode->_level_scores || level_id >= mode->_level_scores->size()) return nullptr;
    return (*mode->_level_scores)[level_id].get();
}

const PersistentDataController::GameStateByGameModeSave* saved_mode(const PersistentDataController* saved,
                                                                    GameMode game_mode) {
    const auto state = saved ? saved->get_game_state_save() : nullptr;
    // A negative index becomes a huge size_t here, so the single upper bound check below rejects
    // it too.
    const auto index = static_cast<size_t>(game_mode_index(game_mode));
    if (!state || !state->_save || index >= state->_save->size()) return nullptr;
    return (*state->_save)[index].get();
}

// The text of the cell's child of that name, when the cell has one.
void show_number(const engine::SceneObject& cell, const char* child, uint32_t value) {
    const engine::SceneObject* part = cell.find_child(child);
    if (engine::Text* text = part ? part->get_component<engine::Text>() : nullptr)
        text->set_text(engine::format_text("{0}", value));
}

}  // namespace

void UIControlLevels::init_levels_content(bool is_force_update, GameMode game_mode) {
    // _current_game_mode starts as OmbrevaneOne, so the first fill of that pack has to be forced;
    // unforced, it would return here with the grid still unfilled.
    if (!is_force_update && game_mode == _current_game_mode) return;
    const int mode = game_mode_index(game_mode);
    // Checked before anything is stored or indexed: the tab and mark arrays below, and the tab
    // lookup in levels_content_populate_pooled, rely on it.
    if (!game_mode_is_valid(mode)) return;
    _current_game_mode = game_mode;
    if (engine::Button* tab = _buttons_for_game_modes[static_cast<size_t>(mode)]) tab->select();
    // Visits every pack, so the mark of the pack shown before is switched off in the same pass.
    for (int m = 0; m < game_modes_amount; ++m)
        if (engine::SceneObject* mark = _marks_for_game_modes[static_cast<size_t>(m)]) mark->set_active(m == mode);
    StatusCallback callback = [this](AdvertisementsController::ADSLoadingStatus status) {
        callback_from_init_levels_content(status);
    };
    levels_content_populate_pooled(callback, game_mode,
                                   _components->gameplay_requests()->from_ui_callback_get_levels_amount(game_mode));
}

void UIControlLevels::button_levels_game_mode_change(int game_mode) {
    _components->_ui_controller->buttons_common_start();
    // The number comes from a button binding, so it is checked before the cast; a wrong one only
    // makes the click sound.
    if (game_mode_is_valid(game_mode)) init_levels_content(false, static_cast<GameMode>(game_mode));
}

void UIControlLevels::button_levels_back() {
    _components->_ui_controller->buttons_common_start();
    _components->_ui_controller->windows_transition(UIWindowName::levels, UIWindowName::main);
}

void UIControlLevels::levels_content_populate_pooled(const StatusCallback& callback, GameMode game_mode, uint32_t amount) {
    if (!_ui_pooled_grid_controller) return;
    const auto* mode = saved_mode(_components->_persistent_data_controller, game_mode);
    const engine::Button* tab = _buttons_for_game_modes[static_cast<size_t>(game_mode_index(game_mode))];
    // This is the grid's own list, edited in place; the grid is told of the change by UpdateView
    // once the refill is complete.
    std::vector<LevelDataPooledRef>& data = _ui_pooled_grid_controller->Data;
    data.clear();
    data.reserve(amount);
    for (uint32_t i = 0; i < amount; ++i) {
        auto record = std::make_shared<LevelDataPooled>();
        // The first cell shows 1 but its click action below asks for level id 0.
        record->_level_index = i + 1;
        record->_action_on_click = button_level_change_triggers_creator(callback, game_mode, i);
        // Without a saved score the record keeps its initial counters.
        if (const auto* score = saved_score(mode, i)) {
            record->_levels_won = score->_play_victories;
            record->_levels_played = score->_play_attempts;
        }
        if (tab) record->_color_block = tab->colors();
        record->_is_enabled = true;
        data.push_back(std::move(record));
    }
    // Also runs when amount is 0, so the grid is updated for an emptied list.
    _ui_pooled_grid_controller->UpdateView();
}

std::function<void()> UIControlLevels::button_level_change_triggers_creator(const StatusCallback& callback,
                                                                            GameMode game_mode, uint32_t level_id) {
    // The callback is copied into the action because the one made in init_levels_content is a
    // local that is gone by the time a cell is touched. The component itself is held by pointer
    // and must outlive the action.
    return [this, callback, game_mode, level_id] { button_level_change(callback, game_mode, level_id); };
}

void UIControlLevels::button_level_change(const StatusCallback& callback, GameMode game_mode, uint32_t level_id) {
    _components->_ui_controller->buttons_common_start();
    _components->gameplay_requests()->from_ui_callback_level_choose(callback, game_mode, level_id);
}

void UIControlLevels::callback_from_init_levels_content(AdvertisementsController::ADSLoadingStatus status) {
    _components->_ui_controller->windows_transitions_according_ads_loading_status(status, UIWindowName::levels,
                                                                                  UIWindowName::game);
}

// Adds cells after those already under _levels_content; call levels_content_delete_all first to
// replace a list.
void UIControlLevels::levels_content_populate(const StatusCallback& callback, GameMode game_mode, uint32_t amount) {
    if (amount == 0) return;
    const int mode_index = game_mode_index(game_mode);
    if (!_levels_content || !_level_won_template || !_level_open_template || !game_mode_is_valid(mode_index)) return;
    const auto* mode = saved_mode(_components->_persistent_data_controller, game_mode);
    // Only the first level not yet won is open; every other level takes the won cell, so the cell
    // of a level not open is never used.
    const uint32_t first_not_won = mode ? mode->_minimum_not_won_level_id : 0;
    const engine::Button* tab = _buttons_for_game_modes[static_cast<size_t>(mode_index)];
    engine::Scene& scene = _levels_content->scene();
    for (uint32_t i = 0; i < amount; ++i) {
        // With first_not_won at 3, the cell numbered 4 is the open one. If it is not below amount,
        // no cell is open; with no saved mode it is 0 and the first cell is.
        engine::SceneObject& cell =
            scene.instantiate(i == first_not_won ? *_level_open_template : *_level_won_template, _levels_content);
        show_number(cell, "LevelNumber", i + 1);
        const auto* score = saved_score(mode, i);
        show_number(cell, "SuccessesCounter", score ? score->_play_victories : 0);
        show_number(cell, "FailuresCounter", score ? score->_play_attempts : 0);
        if (engine::Button* button = cell.get_component_in_children<engine::Button>(true)) {
            button->on_click.add_listener(button_level_change_triggers_creator(callback, game_mode, i));
            if (tab) button->set_colors(tab->colors());
        }
    }
}

void UIControlLevels::levels_content_delete_all() {
    if (!_levels_content) return;
    // Takes the first child each time, so the loop ends only because destroy_immediate removes the
    // cell at once; a delayed removal would return the same cell forever.
    while (engine::SceneObject* cell = _levels_content->child(0)) {
        cell->set_active(false);
        cell->destroy_immediate();
    }
}
