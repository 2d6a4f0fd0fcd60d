#include "ui/item_element_in_pool.hpp"

#include <string>

#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"

void ItemElementInPool::Data(const LevelDataPooledRef& value) {
    _level_data = value;
    if (!value) return;
    if (_tmp_level_index) _tmp_level_index->set_text(std::to_string(value->_level_index));
    if (_tmp_levels_won) _tmp_levels_won->set_text(std::to_string(value->_levels_won));
    if (_tmp_levels_played) _tmp_levels_played->set_text(std::to_string(value->_levels_played));
    if (!_button) return;
    // A reused cell must not start the level it showed before.
    _button->on_click.remove_all_listeners();
    if (value->_action_on_click) _button->on_click.add_listener(value->_action_on_click);
    _button->set_colors(value->_color_block);
    _button->set_interactable(value->_is_enabled);
    // The cell now stands for another level: its look changes at once, without the fade of a touch.
    _button->refresh_look(true);
}

void ItemElementInPool::on_cloned(const engine::CloneMap& map) {
    _tmp_level_index = map.map(_tmp_level_index);
    _tmp_levels_won = map.map(_tmp_levels_won);
    _tmp_levels_played = map.map(_tmp_levels_played);
    _button = map.map(_button);
}
