// The blank tree, its defaults, round trips through the file, and the total play time.
#include <gtest/gtest.h>

#include "save/persistent_data_encoding.hpp"
#include "save_test_support.hpp"

using namespace save_test;

// The five counts all differ, so a mode given another mode's count fails, and the 0 covers a mode
// with an empty score list.
TEST(SaveRecordTree, BlankTreeHoldsTheDefaults) {
    FixedLevelCounts counts({4, 0, 2, 1, 3});
    PersistentDataController controller;
    controller._levels_manager = &counts;
    EXPECT_NE(controller._persistent_data->_persistent_data_version, R::_persistent_data_current_version);
    controller.blank_initialization();
    const auto& root = *controller._persistent_data;

    EXPECT_TRUE(root._is_dirty);
    EXPECT_EQ(root._save_date.ticks(), 0u);
    EXPECT_EQ(root.get_total_play_time().ticks, 0);
    ASSERT_TRUE(root._game_state_save && root._game_state_save->_save);
    EXPECT_EQ(root._game_state_save->_game_modes_amount, 5u);
    ASSERT_EQ(root._game_state_save->_save->size(), 5u);
    for (size_t m = 0; m < 5; ++m) {
        const auto& mode = *(*root._game_state_save->_save)[m];
        EXPECT_EQ(mode._levels_amount, counts.counts[m]);
        ASSERT_EQ(mode._level_scores->size(), counts.counts[m]);
        EXPECT_EQ(mode._last_played_level_id, -1);
        EXPECT_EQ(mode._last_won_level_id, -1);
        // Level ids start at 0, so 0 means that the first level is still to be won, even in the
        // mode without levels, while -1 above means that no level was played or won yet.
        EXPECT_EQ(mode._minimum_not_won_level_id, 0u);
        EXPECT_EQ(mode._play_time_in_milliseconds, 0u);
        for (const auto& score : *mode._level_scores) {
            for (const auto& metrics : {score->_victory_with_minimum_time, score->_victory_with_minimum_touches,
                                        score->_total_played, score->_last_game}) {
                ASSERT_TRUE(metrics);
                EXPECT_EQ(metrics->_play_time_in_milliseconds + metrics->_touches_amount + metrics->_hints_used, 0u);
                EXPECT_EQ(metrics->_date_start.ticks(), 0u);
            }
        }
    }
    // Each score has metrics of its own.
    const auto& first = *(*root._game_state_save->_save)[0]->_level_scores;
    // This compares the pointers, not the records behind them. With one shared record, a result
    // written for one level would show up in another.
    EXPECT_NE(first[0]->_last_game, first[1]->_last_game);
    EXPECT_NE(first[0]->_last_game, first[0]->_total_played);

    const auto& week = *root._settings->_notifications;
    EXPECT_TRUE(week._is_enabled);
    // The tree's week is enabled while the default week is not, so the two are separate objects,
    // although the next test shows that they share their day entries.
    EXPECT_FALSE(R::_default_notification_week->_is_enabled);
    EXPECT_EQ(week._days_amount, 7u);
    // Hour and minute by day index; the next test calls index 1 monday.
    const int expected[7][2] = {{15, 15}, {19, 15}, {18, 30}, {18, 15}, {18, 15}, {17, 15}, {15, 15}};
    for (size_t d = 0; d < 7; ++d) {
        const auto& day = (*week._notification_time_for_week)[d];
        EXPECT_EQ(day->_hour, expected[d][0]);
        EXPECT_EQ(day->_minute, expected[d][1]);
        EXPECT_TRUE(day->_is_on);
    }
    const auto& theme = *root._theme;
    // Both sides need the same array type, so a theme field that is not uint32_t stops this from
    // compiling. The inner parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ((std::array{theme._tiles_shape, theme._tiles_color, theme._dice_shape, theme._dice_dots_color,
                          theme._text_color, theme._font, theme._group_style, theme._dice_color, theme._surface}),
              (std::array<uint32_t, 9>{3, 7, 0, 22, 3, 1, 0, 12, 6}));
}

TEST(SaveRecordTree, NewWeeksShareTheDefaultEntries) {
    FixedLevelCounts counts;
    PersistentDataController controller;
    controller._levels_manager = &counts;
    controller.blank_initialization();
    auto& monday = *(*controller._persistent_data->_settings->_notifications->_notification_time_for_week)[1];
    const R::NotificationTime before = monday;
    monday._hour = 20;
    // Made after the change, this week shows hour 20 instead of 19 with minute 15 untouched,
    // because its entry is the very object that monday refers to.
    const auto later = PersistentDataController::init_notification_week();
    EXPECT_EQ((*later->_notification_time_for_week)[1]->_hour, 20);
    EXPECT_EQ((*later->_notification_time_for_week)[1]->_minute, 15);

    // A week read from a file has entries of its own.
    const auto from_file = save::decode_persistent_data(controller._persistent_data->convert_persistent_data_to_byte_array());
    (*from_file->_settings->_notifications->_notification_time_for_week)[1]->_hour = 7;
    EXPECT_EQ((*R::_default_notification_week->_notification_time_for_week)[1]->_hour, 20);
    // The EXPECT checks above carry on after a failure, so the entry is still put back. If it
    // stayed at 20, BlankTreeHoldsTheDefaults would fail when run later in the same process, as it
    // expects 19.
    monday = before;  // the default week lives for the whole run
}

TEST(SaveRecordTree, TreesRoundTripThroughTheFile) {
    FixedLevelCounts counts({3, 5, 0, 1, 2});
    PersistentDataController controller;
    controller._levels_manager = &counts;
    controller.blank_initialization();
    const Bytes blank_file = controller._persistent_data->convert_persistent_data_to_byte_array();
    EXPECT_EQ(to_hex(save::decode_persistent_data(blank_file)->convert_persistent_data_to_byte_array()), to_hex(blank_file));

    auto& root = *controller._persistent_data;
    auto& mode = *(*root._game_state_save->_save)[1];
    auto& score = *(*mode._level_scores)[4];
    // 312 does not fit in one byte and 83,250 does not fit in 16 bits, so a field cut short on the
    // way would not read back the same.
    score._last_game->_play_time_in_milliseconds = 83'250;
    score._last_game->_touches_amount = 312;
    score._last_game->_hints_used = 2;
    score._last_game->_date_start = engine::DateTime::from_parts(2025, 3, 9, 18, 4, 5, 250, engine::DateTimeKind::utc);
    score._play_attempts = 7;
    score._play_victories = 1;
    mode._last_played_level_id = 4;
    mode._last_won_level_id = 4;
    mode._minimum_not_won_level_id = 5;
    // Above 2,147,483,647, so a signed 32-bit field could not carry it.
    mode._play_time_in_milliseconds = 4'000'000'000u;
    root._settings->_music_volume = 0.125f;
    root._settings->_audio_effects_pause = true;
    root._theme->_surface = 300;
    root._save_date = engine::DateTime::from_parts(2025, 3, 9, 18, 10, 0, 0, engine::DateTimeKind::utc);
    root._is_dirty = false;

    const Bytes file = root.convert_persistent_data_to_byte_array();
    const auto back = save::decode_persistent_data(file);
    // Equal bytes alone would miss a field that the writer leaves out, so the checks below also
    // compare single values with the ones set above.
    EXPECT_EQ(to_hex(back->convert_persistent_data_to_byte_array()), to_hex(file));
    const auto& back_score = *(*(*back->_game_state_save->_save)[1]->_level_scores)[4];
    EXPECT_EQ(back_score._last_game->_play_time_in_milliseconds, 83'250u);
    EXPECT_EQ(back_score._last_game->_date_start, score._last_game->_date_start);
    EXPECT_EQ(back_score._play_attempts, 7u);
    EXPECT_EQ(back->_settings->_music_volume, 0.125f);
    EXPECT_TRUE(back->_settings->_audio_effects_pause);
    EXPECT_EQ(back->_theme->_surface, 300u);
    EXPECT_FALSE(back->_is_dirty);
    EXPECT_EQ(back->get_total_play_time(), root.get_total_play_time());
}

TEST(SaveRecordTree, TotalPlayTimeIsNotLimitedTo32Bits) {
    FixedLevelCounts counts({0, 0, 0, 0, 0});
    PersistentDataController controller;
    controller._levels_manager = &counts;
    controller.blank_initialization();
    // 1,000 + 250 + 4,294,967,295 is 4,294,968,545 ms; a 32-bit sum would wrap round to 1,249.
    const uint32_t times[5] = {1'000, 0, 250, 0, 4'294'967'295u};
    for (size_t m = 0; m < 5; ++m) (*controller._persistent_data->_game_state_save->_save)[m]->_play_time_in_milliseconds = times[m];
    EXPECT_EQ(controller._persistent_data->get_total_play_time().ticks,
              4'294'968'545LL * engine::TimeSpan::ticks_per_millisecond);
    // It counts the stated number of modes, not the list's length.
    controller._persistent_data->_game_state_save->_game_modes_amount = 3;
    // Modes 0 to 2 give 1,000 + 0 + 250 = 1,250 ms. The large value in mode 4 is left out, though
    // the list still has five entries.
    EXPECT_EQ(controller._persistent_data->get_total_play_time().ticks, 1'250LL * engine::TimeSpan::ticks_per_millisecond);
}
