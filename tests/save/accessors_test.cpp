// Settings readers and recorders, and the records of started and ended games.
#include "save_controller_fixture.hpp"

using namespace save_test;

namespace {

using C = PersistentDataController;

// Getters and recorders differ in type between floats, booleans and indexes, so setting() wraps
// them in closures of one shape and a single loop can run the whole table.
struct SettingCase {
    const char* name;
    std::function<void(C&, bool force)> record_same;
    std::function<void(C&, bool force)> record_new;
    std::function<bool(C&)> reads_new;     // the reader gives the new value
    std::function<bool(R::PersistentData&)> field_is_new;  // and it sits in the right field
};

// Callers name T, as in setting<float>(...), because a lambda is not a std::function and the
// compiler could not deduce T from the last argument. With T given, the lambda simply converts.
template <typename T>
SettingCase setting(const char* name, T (C::*get)() const, void (C::*record)(T, bool), T new_value,
                    std::function<T(R::PersistentData&)> field) {
    // The closures copy the member pointers and the value, so they stay valid after this function
    // returns. Floats are compared exactly: the same 32-bit value is stored, written and read
    // back.
    return {name,
            [=](C& c, bool force) { (c.*record)((c.*get)(), force); },
            [=](C& c, bool force) { (c.*record)(new_value, force); },
            [=](C& c) { return (c.*get)() == new_value; },
            [=](R::PersistentData& t) { return field(t) == new_value; }};
}

}  // namespace

TEST_F(SaveControllerTest, SettingRecordersStoreOnlyChangedValues) {
    // Each new value must differ from the one loaded. If a theme field came to start at 40,
    // record_new would count as no change, the tree would stay clean and the dirty check would
    // fail.
    const SettingCase cases[] = {
        setting<float>("music volume", &C::get_music_volume, &C::record_music_volume, 0.75f,
                       [](R::PersistentData& t) { return t._settings->_music_volume; }),
        setting<bool>("music pause", &C::get_music_pause, &C::record_music_pause, true,
                      [](R::PersistentData& t) { return t._settings->_music_pause; }),
        setting<float>("effects volume", &C::get_audio_effects_volume, &C::record_audio_effects_volume, 0.1f,
                       [](R::PersistentData& t) { return t._settings->_audio_effects_volume; }),
        setting<bool>("effects pause", &C::get_audio_effects_pause, &C::record_audio_effects_pause, true,
                      [](R::PersistentData& t) { return t._settings->_audio_effects_pause; }),
        setting<float>("difficulty", &C::get_difficulty, &C::record_difficulty, 0.5f,
                       [](R::PersistentData& t) { return t._settings->_difficulty; }),
        setting<uint32_t>("theme index", &C::get_theme_index, &C::record_theme_index, 4u,
                          [](R::PersistentData& t) { return t._settings->_theme_index; }),
        setting<uint32_t>("faces index", &C::get_faces_index, &C::record_faces_index, 4u,
                          [](R::PersistentData& t) { return t._settings->_faces_index; }),
        setting<uint32_t>("tiles materials", &C::get_tiles_materials_index, &C::record_tiles_materials_index, 4u,
                          [](R::PersistentData& t) { return t._settings->_tiles_materials_index; }),
        setting<uint32_t>("tiles shape", &C::get_theme_tiles_shape, &C::record_theme_tiles_shape, 40u,
                          [](R::PersistentData& t) { return t._theme->_tiles_shape; }),
        setting<uint32_t>("tiles color", &C::get_theme_tiles_color, &C::record_theme_tiles_color, 40u,
                          [](R::PersistentData& t) { return t._theme->_tiles_color; }),
        setting<uint32_t>("dice shape", &C::get_theme_dice_shape, &C::record_theme_dice_shape, 40u,
                          [](R::PersistentData& t) { return t._theme->_dice_shape; }),
        setting<uint32_t>("dice dots colors", &C::get_theme_dice_dots_colors, &C::record_theme_dice_dots_colors, 40u,
                          [](R::PersistentData& t) { return t._theme->_dice_dots_color; }),
        setting<uint32_t>("dice colors", &C::get_theme_dice_colors, &C::record_theme_dice_colors, 41u,
                          [](R::PersistentData& t) { return t._theme->_dice_color; }),
        setting<uint32_t>("text color", &C::get_theme_text_color, &C::record_theme_text_color, 40u,
                          [](R::PersistentData& t) { return t._theme->_text_color; }),
        setting<uint32_t>("font", &C::get_theme_font, &C::record_theme_font, 40u,
                          [](R::PersistentData& t) { return t._theme->_font; }),
        setting<uint32_t>("group style", &C::get_theme_group_style, &C::record_theme_group_style, 40u,
                          [](R::PersistentData& t) { return t._theme->_group_style; }),
        setting<uint32_t>("surface", &C::get_theme_surface, &C::record_theme_surface, 40u,
                          [](R::PersistentData& t) { return t._theme->_surface; }),
    };
    controller->load(path);
    finish();
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the write of the row before, so the sizes checked below count this row's saves
        // alone.
        saved.clear();
        // Force is true to show that it does not override the comparison: an equal value is
        // neither marked dirty nor saved even then.
        c.record_same(*controller, true);
        finish();
        EXPECT_FALSE(controller->_persistent_data->_is_dirty);
        EXPECT_TRUE(saved.empty());

        c.record_new(*controller, false);
        finish();
        EXPECT_TRUE(controller->_persistent_data->_is_dirty);
        EXPECT_TRUE(saved.empty());
        EXPECT_TRUE(c.reads_new(*controller));
        EXPECT_TRUE(c.field_is_new(*controller->_persistent_data));

        // A forced save of a dirty tree writes it; the file holds the new value.
        controller->make_dirty_and_save_if_forced(true);
        finish();
        EXPECT_EQ(saved.size(), 1u);
        EXPECT_TRUE(c.field_is_new(*file_tree()));
        EXPECT_FALSE(controller->_persistent_data->_is_dirty);
    }
    // The two dice colours stay apart.
    EXPECT_EQ(controller->get_theme_dice_dots_colors(), 40u);
    // The new values 40 and 41 differ so that this last look can tell the fields apart: had
    // recording one also overwritten the other, both would read the same.
    EXPECT_EQ(controller->get_theme_dice_colors(), 41u);
}

// The week is the exception to the rule above: its recorder does not skip an equal value, so
// handing back what the getter gave is enough to mark the tree dirty.
TEST_F(SaveControllerTest, RecordingTheSameWeekStillMarksTheTreeDirty) {
    controller->load(path);
    finish();
    const auto week = controller->get_notifications();
    EXPECT_EQ(week, controller->_persistent_data->_settings->_notifications);
    controller->record_notifications(week, false);
    EXPECT_TRUE(controller->_persistent_data->_is_dirty);
}

// The counts carry on from step to step, so adding or moving a game changes the sums expected
// further down.
TEST_F(SaveControllerTest, GameRecordsKeepTheProgress) {
    controller->load(path);
    finish();
    saved.clear();
    auto metrics = [](uint32_t ms, uint32_t touches, uint32_t hints) {
        R::LevelMetrics m;
        m._play_time_in_milliseconds = ms;
        m._touches_amount = touches;
        m._hints_used = hints;
        m._date_start = engine::DateTime::from_parts(2024, 2, 1, 9, 0, 0, 0, engine::DateTimeKind::local);
        return m;
    };
    const auto& state = controller->get_game_state_save();
    // GameMode::OmbrevaneTwo is entry 1 of the save array. Both references are kept through the
    // whole test, so the recorders must update these records in place; after a replacement the
    // checks would read the old one.
    auto& mode = *(*state->_save)[1];
    auto& score = *(*mode._level_scores)[0];

    // Created and touched: two attempts.
    controller->record_game_started(GameMode::OmbrevaneTwo, 0);
    finish();
    controller->record_game_started(GameMode::OmbrevaneTwo, 0);
    finish();
    EXPECT_EQ(score._play_attempts, 2u);
    EXPECT_EQ(mode._last_played_level_id, 0);
    EXPECT_EQ(saved.size(), 2u);  // each record writes at once

    // A lost game: last game and totals, no victory.
    controller->record_game_ended(GameMode::OmbrevaneTwo, 0, false, metrics(5'000, 40, 1));
    EXPECT_EQ(score._last_game->_play_time_in_milliseconds, 5'000u);
    EXPECT_EQ(score._play_victories, 0u);
    EXPECT_EQ(mode._last_won_level_id, -1);
    EXPECT_EQ(score._victory_with_minimum_time->_play_time_in_milliseconds, 0u);

    // One win and the records expected after it. The level starts with zero records, and 9'000 is
    // not below 0, so the first victory has to be taken without the usual comparison. After that,
    // time and moves are judged apart: 8'000 ms with 70 touches takes the time record and leaves
    // 50 as the fewest touches.
    struct Win {
        uint32_t ms, touches;
        uint32_t quickest_ms, fewest_touches;
        bool keeps_both;
    } wins[] = {
        {9'000, 50, 9'000, 50, false},  // the first victory sets both records
        {8'000, 70, 8'000, 50, false},  // quicker, more moves
        {8'500, 30, 8'000, 30, false},  // slower, fewer moves
        {8'000, 30, 8'000, 30, true},   // equal is not better
    };
    for (const Win& w : wins) {
        // Copies of the pointers, taken before the game. Holding them keeps the old records alive,
        // so a new record cannot reuse their address and pass for the same one.
        const auto quickest_before = score._victory_with_minimum_time;
        const auto fewest_before = score._victory_with_minimum_touches;
        controller->record_game_ended(GameMode::OmbrevaneTwo, 0, true, metrics(w.ms, w.touches, 0));
        EXPECT_EQ(score._victory_with_minimum_time->_play_time_in_milliseconds, w.quickest_ms) << w.ms;
        EXPECT_EQ(score._victory_with_minimum_touches->_touches_amount, w.fewest_touches) << w.ms;
        EXPECT_EQ(score._last_game->_play_time_in_milliseconds, w.ms);
        // On a tie the numbers are the same whether or not the records were replaced; comparing
        // pointers shows that the earlier ones stay.
        if (w.keeps_both) {
            EXPECT_EQ(score._victory_with_minimum_time, quickest_before);
            EXPECT_EQ(score._victory_with_minimum_touches, fewest_before);
        }
    }
    EXPECT_EQ(score._play_victories, 4u);
    EXPECT_EQ(mode._last_won_level_id, 0);
    // The lost game counts too: 5'000 + 9'000 + 8'000 + 8'500 + 8'000 = 38'500 ms, which is also
    // the mode's time below, as no other level has ended a game yet.
    EXPECT_EQ(score._total_played->_play_time_in_milliseconds, 5'000u + 9'000 + 8'000 + 8'500 + 8'000);
    EXPECT_EQ(score._total_played->_touches_amount, 40u + 50 + 70 + 30 + 30);
    EXPECT_EQ(score._total_played->_hints_used, 1u);
    EXPECT_EQ(score._total_played->_date_start.ticks(), 0u);
    EXPECT_EQ(mode._play_time_in_milliseconds, 38'500u);

    // Winning in order moves the minimum not won; a later level leaves it.
    EXPECT_EQ(mode._minimum_not_won_level_id, 1u);
    controller->record_game_ended(GameMode::OmbrevaneTwo, 5, true, metrics(1, 1, 0));
    EXPECT_EQ(mode._minimum_not_won_level_id, 1u);
    EXPECT_EQ(mode._last_won_level_id, 5);

    // Sums wrap like the file's 32-bit fields.
    mode._play_time_in_milliseconds = 4'294'967'000u;
    // 4'294'967'000 + 1'000 passes 2^32, which is 4'294'967'296, by 704.
    controller->record_game_ended(GameMode::OmbrevaneTwo, 1, false, metrics(1'000, 0, 0));
    EXPECT_EQ(mode._play_time_in_milliseconds, 704u);

    // Levels the tree does not have change nothing.
    const Bytes before = controller->_persistent_data->convert_persistent_data_to_byte_array();
    controller->record_game_started(GameMode::OmbrevaneTwo, 30);
    controller->record_game_ended(GameMode::OmbrevaneTwo, 99, true, metrics(1, 1, 1));
    EXPECT_EQ(controller->_persistent_data->convert_persistent_data_to_byte_array(), before);
}
