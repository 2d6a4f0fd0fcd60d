/*
 * Makes the default records of the save tree and adds up its play time. A new level score or theme
 * is filled in by its constructor, so code that makes one gets usable values rather than nulls or
 * zero choices. The default week is built once, during static initialization, and its entries are
 * handed out by pointer, so a write through one shows in each week that shares it. The controller
 * compares the play-time sums when it chooses between two trees.
 */
#include "save/persistent_data_records.hpp"

#include "save/tile_looks_defaults.hpp"

namespace {

using Records = PersistentDataRecords;

std::shared_ptr<Records::NotificationWeek> make_default_week() {
    struct Entry { int32_t hour, minute; };
    // Sunday first.
    static constexpr Entry times[] = {{15, 15}, {19, 15}, {18, 30}, {18, 15}, {18, 15}, {17, 15}, {15, 15}};
    auto week = std::make_shared<Records::NotificationWeek>();
    week->_notification_time_for_week.emplace();
    for (const Entry& e : times) {
        // The position is the day: upgrade fills a nil day from the entry at the same index, so
        // index 0 must stay Sunday (15:15) and index 6 Saturday (15:15).
        week->_notification_time_for_week->push_back(
            std::make_shared<Records::NotificationTime>(Records::NotificationTime{e.hour, e.minute, true}));
    }
    // The count comes from the enum, not from the table, so the table must keep seven rows.
    week->_days_amount = static_cast<uint32_t>(Records::DayOfWeekName::AMOUNT);
    week->_is_enabled = false;
    return week;
}

}  // namespace

const std::shared_ptr<PersistentDataRecords::NotificationWeek> PersistentDataRecords::_default_notification_week =
    make_default_week();

// Four separate objects, so updating the last game does not alter the totals or the best results.
PersistentDataRecords::LevelScore::LevelScore()
    : _victory_with_minimum_time(std::make_shared<LevelMetrics>()),
      _victory_with_minimum_touches(std::make_shared<LevelMetrics>()),
      _total_played(std::make_shared<LevelMetrics>()),
      _last_game(std::make_shared<LevelMetrics>()) {}

// The tile looks' default choice in each theme list.
PersistentDataRecords::ThemeData::ThemeData()
    : _tiles_shape(TileLooksDefaults::_theme_tile_shape_default_index_in_list),
      _tiles_color(TileLooksDefaults::_theme_tile_color_default_index_in_list),
      _dice_shape(TileLooksDefaults::_theme_dice_shape_default_index_in_list),
      _dice_dots_color(TileLooksDefaults::_theme_dice_dots_color_default_index_in_list),
      _text_color(TileLooksDefaults::_theme_text_color_default_index_in_list),
      _font(TileLooksDefaults::_theme_font_default_index_in_list),
      _group_style(TileLooksDefaults::_theme_group_style_default_index_in_list),
      _dice_color(TileLooksDefaults::_theme_dice_color_default_index_in_list),
      _surface(TileLooksDefaults::_theme_surface_default_index_in_list) {}

engine::TimeSpan PersistentDataRecords::PersistentData::get_total_play_time() const {
    engine::TimeSpan total;
    if (!_game_state_save || !_game_state_save->_save) return total;
    const auto& modes = *_game_state_save->_save;
    // Counts _game_modes_amount entries; a list shorter than its count stops at its end.
    for (uint32_t i = 0; i < _game_state_save->_game_modes_amount && i < modes.size(); ++i) {
        if (modes[i]) {
            // Widened to 64 bits before multiplying. Two modes of 3,000,000,000 ms each add up to
            // 6,000,000,000 ms, more than 32 bits hold.
            total.ticks += static_cast<int64_t>(modes[i]->_play_time_in_milliseconds) *
                           engine::TimeSpan::ticks_per_millisecond;
        }
    }
    return total;
}
