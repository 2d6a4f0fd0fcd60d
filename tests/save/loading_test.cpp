// Start-up loading, upgrade and repair of the save file, and the choice of a received copy.
#include "save_controller_fixture.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

using namespace save_test;

namespace {
// Puts a stored tree, or bytes and objects that are no save at all, in the save file's place,
// loads it through the controller and checks the tree in memory, the log and the disk. Most cases
// build the tree under one set of level counts, write it, set the current counts, restart, load
// and finish, in that order, because the tree and the controller both depend on the counts of the
// moment. saved tells whether a load or a later change caused a write. Received copies arrive as
// published messages instead and compete with the tree already loaded.
constexpr const char* verify_line = "PersistentDataController, verify_and_load_if_longer_play_time, ";
// Returns a temporary string. The callers pass its c_str() on within the same expression, where it
// is still alive; a pointer kept beyond that statement would dangle.
std::string verify(const char* rest) { return std::string(verify_line) + rest; }
}  // namespace

TEST_F(SaveControllerTest, FirstStartWritesABlankTreeAndLogsNothing) {
    controller->load(path);
    finish();
    EXPECT_TRUE(engine::log::captured().empty());
    const auto tree = file_tree();
    EXPECT_EQ(tree->_persistent_data_version, R::_persistent_data_current_version);
    EXPECT_EQ(tree->_game_state_save->_save->size(), 5u);
    EXPECT_TRUE(tree->_is_dirty);  // a written file always says dirty
    EXPECT_EQ(tree->_save_date, start_time);
    EXPECT_EQ(tree->_save_date.kind(), engine::DateTimeKind::utc);
    ASSERT_EQ(saved.size(), 1u);
    // Memory and file differ here: the bytes say dirty, while the live tree is clean once it has
    // been saved.
    EXPECT_FALSE(controller->_persistent_data->_is_dirty);
}

TEST_F(SaveControllerTest, ValidCurrentFileIsAdoptedWithoutAWrite) {
    auto stored = stored_tree();
    (*mode(*stored, 3)._level_scores)[4]->_play_attempts = 9;
    // Keeping the bytes lets the test compare the whole file afterwards, so a rewrite with the
    // same progress but another save date would show too.
    const Bytes bytes = stored->convert_persistent_data_to_byte_array();
    write_file(bytes);
    controller->load(path);
    finish();
    EXPECT_TRUE(logged(("PersistentDataController, load, _persistent_data_path: " + path + ".").c_str()));
    EXPECT_TRUE(logged(verify("load_persistent_data assigned.").c_str()));
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(file_bytes(), bytes);
    // The stored bytes say dirty, so the load has to clear the flag rather than take it over from
    // the file.
    EXPECT_FALSE(controller->_persistent_data->_is_dirty);
    EXPECT_EQ((*mode(*controller->_persistent_data, 3)._level_scores)[4]->_play_attempts, 9u);
}

TEST_F(SaveControllerTest, StoredTreesAreUpgradedAndRepaired) {
    struct Case {
        const char* name;
        // Level counts in force while the stored tree is built.
        std::array<uint32_t, 5> stored_counts;
        // Level counts in force when that tree is loaded; a difference from the stored counts is
        // what starts a resize of the mode.
        std::array<uint32_t, 5> current_counts;
        std::function<void(R::PersistentData&)> change;
        // Whether the load itself must write the file. Changed modes or level counts do; a
        // replaced week or theme stays in memory until a later save.
        bool rewritten;
        std::function<void(R::PersistentData&)> check;
    } cases[] = {
        {"four modes", {30, 30, 30, 30, 30}, {30, 30, 30, 30, 30},
         [](R::PersistentData& t) {
             (*mode(t, 0)._level_scores)[2]->_play_attempts = 3;
             // The array and its count shrink together, so the tree is consistent in itself and
             // differs from the current one by the absent fifth mode alone.
             t._game_state_save->_save->pop_back();
             t._game_state_save->_game_modes_amount = 4;
         },
         true,
         [](R::PersistentData& t) {
             EXPECT_EQ(t._game_state_save->_game_modes_amount, 5u);
             EXPECT_EQ((*mode(t, 0)._level_scores)[2]->_play_attempts, 3u);
             // -1 marks a mode that has not been played; the added mode starts there, not at level
             // 0.
             EXPECT_EQ(mode(t, 4)._last_played_level_id, -1);
             EXPECT_EQ(mode(t, 4)._level_scores->size(), 30u);
         }},
        {"30 levels now 35", {30, 30, 30, 30, 30}, {30, 35, 30, 30, 30},
         [](R::PersistentData& t) {
             auto& m = mode(t, 1);
             (*m._level_scores)[29]->_play_attempts = 4;
             m._last_played_level_id = 7;
             m._last_won_level_id = 6;
             m._minimum_not_won_level_id = 3;
             m._play_time_in_milliseconds = 9'999;
         },
         true,
         [](R::PersistentData& t) {
             auto& m = mode(t, 1);
             ASSERT_EQ(m._level_scores->size(), 35u);
             EXPECT_EQ(m._levels_amount, 35u);
             EXPECT_EQ((*m._level_scores)[29]->_play_attempts, 4u);
             EXPECT_EQ((*m._level_scores)[34]->_play_attempts, 0u);
             // A changed level count sets both last ids to 0, here from 7 and 6, while the lowest
             // level not won and the play time are kept.
             EXPECT_EQ(m._last_played_level_id, 0);
             EXPECT_EQ(m._last_won_level_id, 0);
             EXPECT_EQ(m._minimum_not_won_level_id, 3u);
             EXPECT_EQ(m._play_time_in_milliseconds, 9'999u);
         }},
        {"40 levels now 35", {30, 30, 40, 30, 30}, {30, 30, 35, 30, 30},
         [](R::PersistentData& t) {
             // 38 lies beyond the new count and must come down to 35, one past the last index.
             // Score 34 is the last one that survives the cut, so its victories show that the cut
             // is made at the end.
             mode(t, 2)._minimum_not_won_level_id = 38;
             (*mode(t, 2)._level_scores)[34]->_play_victories = 2;
         },
         true,
         [](R::PersistentData& t) {
             auto& m = mode(t, 2);
             ASSERT_EQ(m._level_scores->size(), 35u);
             EXPECT_EQ((*m._level_scores)[34]->_play_victories, 2u);
             EXPECT_EQ(m._minimum_not_won_level_id, 35u);
         }},
        {"no modes at all", {30, 30, 30, 30, 30}, {30, 30, 30, 30, 30},
         [](R::PersistentData& t) {
             t._game_state_save->_save = std::nullopt;
             t._game_state_save->_game_modes_amount = 0;
         },
         true, [](R::PersistentData& t) { EXPECT_EQ(mode(t, 3)._level_scores->size(), 30u); }},
        {"a mode without scores", {30, 30, 30, 30, 30}, {30, 30, 30, 30, 30},
         [](R::PersistentData& t) {
             mode(t, 0)._level_scores = std::nullopt;
             mode(t, 0)._levels_amount = 0;
         },
         true, [](R::PersistentData& t) { EXPECT_EQ(mode(t, 0)._level_scores->size(), 30u); }},
        {"short week", {30, 30, 30, 30, 30}, {30, 30, 30, 30, 30},
         [](R::PersistentData& t) {
             // emplace builds the array in place with six entries that all point to one time, 6:00
             // and off. That is one day short, so the load takes the whole default week instead of
             // filling in a day.
             auto week = std::make_shared<R::NotificationWeek>();
             week->_notification_time_for_week.emplace(6, std::make_shared<R::NotificationTime>(R::NotificationTime{6, 0, false}));
             week->_days_amount = 6;
             t._settings->_notifications = week;
         },
         false,
         [](R::PersistentData& t) {
             const auto& week = *t._settings->_notifications;
             EXPECT_TRUE(week._is_enabled);
             EXPECT_EQ(week._days_amount, 7u);
             // Compares shared pointers, so the entry must be the default week's own object and
             // not an equal copy.
             EXPECT_EQ((*week._notification_time_for_week)[1], (*R::_default_notification_week->_notification_time_for_week)[1]);
         }},
        {"no theme", {30, 30, 30, 30, 30}, {30, 30, 30, 30, 30}, [](R::PersistentData& t) { t._theme = nullptr; }, false,
         [](R::PersistentData& t) {
             ASSERT_TRUE(t._theme);
             EXPECT_EQ(t._theme->_dice_dots_color, 22u);
             EXPECT_TRUE(engine::log::captured_contains(
                 "PersistentDataController, load_persistent_data._theme is Null, set it to new."));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.counts = c.stored_counts;
        auto stored = stored_tree();
        c.change(*stored);
        write_file(stored->convert_persistent_data_to_byte_array());
        // The tree is already built and written, so this change affects the coming load alone.
        counts.counts = c.current_counts;
        restart();
        controller->load(path);
        finish();
        EXPECT_TRUE(logged(verify("load_persistent_data assigned.").c_str()));
        c.check(*controller->_persistent_data);
        // Exactly one save even when several modes or fields had to be changed.
        EXPECT_EQ(saved.size(), c.rewritten ? 1u : 0u);
        EXPECT_FALSE(controller->_persistent_data->_is_dirty);
        // The same checks run on the decoded file, which proves that the repair reached the disk
        // and not just memory.
        if (c.rewritten) c.check(*file_tree());
    }
}

TEST_F(SaveControllerTest, InvalidFileAtStartUpIsKeptBesideTheBlankTree) {
    const Bytes current = stored_tree()->convert_persistent_data_to_byte_array();
    auto with_version = stored_tree();
    with_version->_persistent_data_version = 40961;
    Bytes header_changed = current;
    // Three header bytes and 35 nils put the ce tag at index 38, so index 39 holds 1a, which
    // becomes 1b. The tag stays whole, so the file still decodes and is refused for its value.
    header_changed[3 + 35 + 1] ^= 0x01;  // first byte of the header magic's value
    struct Case {
        const char* name;
        Bytes bytes;
        // True where the decoder throws and the exception is logged. The other two files decode,
        // and the check of the version or the header turns them down.
        bool undecodable;
    } cases[] = {
        {"version 40961", with_version->convert_persistent_data_to_byte_array(), false},
        {"header magic", header_changed, false},
        {"truncated", Bytes(current.begin(), current.begin() + 1000), true},
        {"not a save", hex("68 65 6c 6c 6f"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files kept aside by the case before must go, or the count of exactly one kept file would
        // fail.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        write_file(c.bytes);
        restart();
        controller->load(path);
        finish();
        EXPECT_EQ(logged(verify("exception: ").c_str()), c.undecodable);
        EXPECT_TRUE(logged(verify("blank_initialization.").c_str()));
        EXPECT_TRUE(logged("PersistentDataController, load, kept the unreadable save file as "));

        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // The prefix ends after the date, so the rest of the name, which the test does not
            // fix, is free to vary.
            if (entry.path().filename().string().starts_with("b50ab2be3875eee6.unreadable-20240101-")) kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        // The kept file must equal the original byte for byte, so a player's data can still be
        // recovered from it.
        EXPECT_EQ(read_bytes(kept[0]), c.bytes);
        // The save file itself now holds a blank tree.
        EXPECT_EQ(file_tree()->get_total_play_time().ticks, 0);
        EXPECT_EQ(file_tree()->_persistent_data_version, R::_persistent_data_current_version);
    }
}

TEST_F(SaveControllerTest, ReceivedCopyReplacesTheTreeOnlyWhenItPlayedLonger) {
    constexpr uint32_t minute = 60'000;
    auto copy_with = [this](uint32_t play_time) {
        auto copy = stored_tree();
        // The copy's time lies in mode 2 and the current tree's in mode 0, so the right choice
        // depends on totals over the modes; comparing mode with mode would not give it.
        mode(*copy, 2)._play_time_in_milliseconds = play_time;
        return copy->convert_persistent_data_to_byte_array();
    };
    struct Case {
        const char* name;
        Bytes copy;
        const char* line;
        bool adopted;
    } cases[] = {
        {"30 minutes", copy_with(30 * minute), "use loaded with longer play time.", true},
        {"10 minutes", copy_with(10 * minute), "use current with longer play time.", false},
        {"the same time", copy_with(20 * minute), "use current with longer play time.", false},
        {"undecodable", hex("dc 00 2e c0 c0"), "keep current because loaded blank.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto current = stored_tree();
        mode(*current, 0)._play_time_in_milliseconds = 20 * minute;
        write_file(current->convert_persistent_data_to_byte_array());
        restart();
        controller->load(path);
        finish();
        // Holding the old tree keeps its memory in use, so a newly adopted tree cannot get the
        // same address and pass for the old one.
        const auto before = controller->_persistent_data;

        engine::Messenger::default_instance().publish(
            EventPersistantDataLoad(std::make_shared<engine::MemoryStream>(c.copy)));
        finish();
        EXPECT_TRUE(logged(verify(c.line).c_str()));
        // At equal times, 20 minutes against 20, the pointer must stay the same: the copy has to
        // be strictly longer to win.
        EXPECT_EQ(controller->_persistent_data != before, c.adopted);
        EXPECT_TRUE(saved.empty());  // nothing is written at once
        // The undecodable copy announces 46 elements and holds two, so reading it throws. The
        // exception is logged and the current tree stays. The name is turned into a string so that
        // text is compared, not pointers.
        EXPECT_EQ(logged(verify("exception: ").c_str()), std::string(c.name) == "undecodable");
        if (c.adopted) {
            EXPECT_TRUE(controller->_persistent_data->_is_dirty);
            // Adoption marks the tree dirty, and this message is what turns the mark into a write.
            engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty());
            finish();
            ASSERT_EQ(saved.size(), 1u);
            // 30 minutes are 1,800,000 ms. The LL suffix makes the whole product 64 bits wide, as
            // a tick count needs.
            EXPECT_EQ(file_tree()->get_total_play_time().ticks, 30LL * minute * engine::TimeSpan::ticks_per_millisecond);
        }
    }
}

TEST_F(SaveControllerTest, AbsentScoresFromAFileAreMadeAtLoad) {
    auto stored = stored_tree();
    (*mode(*stored, 0)._level_scores)[2] = nullptr;
    (*mode(*stored, 0)._level_scores)[3]->_total_played = nullptr;
    mode(*stored, 1)._level_scores->resize(20);  // fewer scores than its 30 levels
    // No array at all, beside the short array above and the single nulls in mode 0: three depths
    // at which scores can be absent.
    mode(*stored, 2)._level_scores = std::nullopt;
    write_file(stored->convert_persistent_data_to_byte_array());
    controller->load(path);
    finish();
    EXPECT_TRUE(saved.empty());  // not a change of its own
    // All five modes are walked, so the two left untouched must come through with their 30 scores
    // as well.
    for (size_t m = 0; m < 5; ++m) {
        const auto& scores = *mode(*controller->_persistent_data, m)._level_scores;
        ASSERT_EQ(scores.size(), 30u) << m;
        for (const auto& score : scores) {
            ASSERT_TRUE(score && score->_total_played && score->_last_game && score->_victory_with_minimum_time &&
                        score->_victory_with_minimum_touches);
        }
    }
    R::LevelMetrics m;
    m._play_time_in_milliseconds = 700;
    // Level 3 is the one whose total was stored as nil. Recording adds to that total, so the load
    // must have made it first; starting from zero, it ends at exactly 700.
    controller->record_game_ended(GameMode::OmbrevaneOne, 3, false, m);
    EXPECT_EQ((*mode(*controller->_persistent_data, 0)._level_scores)[3]->_total_played->_play_time_in_milliseconds, 700u);
}

// A pack that did not load (a missing or damaged file) has no levels to count: its mode is neither
// cut down nor written, so restoring the pack brings every score back.
TEST_F(SaveControllerTest, ModeOfAPackThatDidNotLoadKeepsItsScoresInMemoryAndOnDisk) {
    const std::array<bool, 5> all{true, true, true, true, true};
    struct Case {
        const char* name;
        std::array<uint32_t, 5> current_counts;
        // Tells a pack with an unknown count from a pack with no levels. Without this flag a count
        // of 0 would look like a cut from 30 scores to none.
        std::array<bool, 5> loaded;
        bool rewritten;
    } cases[] = {
        {"one pack missing", {30, 30, 0, 30, 30}, {true, true, false, true, true}, false},
        {"every pack missing", {0, 0, 0, 0, 0}, {false, false, false, false, false}, false},
        {"one pack missing while another grew", {30, 35, 0, 30, 30}, {true, true, false, true, true}, true},
    };
    const auto expect_progress_kept = [](R::PersistentData& tree) {
        auto& m = mode(tree, 2);
        EXPECT_EQ(m._levels_amount, 30u);
        // A failed ASSERT leaves this lambda alone, not the test, but that is enough to keep the
        // index 29 below from reaching outside a shortened array.
        ASSERT_EQ(m._level_scores->size(), 30u);
        EXPECT_EQ((*m._level_scores)[29]->_play_attempts, 7u);
        EXPECT_EQ(m._last_played_level_id, 12);
        EXPECT_EQ(m._last_won_level_id, 11);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        counts.counts = {30, 30, 30, 30, 30};
        // The case before left its own counts and flags behind, so both are set back before the
        // tree is built.
        counts.loaded = all;
        auto stored = stored_tree();
        (*mode(*stored, 2)._level_scores)[29]->_play_attempts = 7;
        mode(*stored, 2)._last_played_level_id = 12;
        mode(*stored, 2)._last_won_level_id = 11;
        const Bytes bytes = stored->convert_persistent_data_to_byte_array();
        write_file(bytes);

        counts.counts = c.current_counts;
        counts.loaded = c.loaded;
        restart();
        controller->load(path);
        finish();
        expect_progress_kept(*controller->_persistent_data);
        EXPECT_EQ(saved.size(), c.rewritten ? 1u : 0u);
        if (c.rewritten) {
            // Mode 1 growing from 30 to 35 forces a write of the whole tree, so mode 2 must go
            // into that file uncut although its pack is absent.
            expect_progress_kept(*file_tree());
            EXPECT_EQ(mode(*file_tree(), 1)._levels_amount, 35u);
        } else {
            EXPECT_EQ(file_bytes(), bytes);
        }

        // The pack is back: the mode is read as it was stored.
        counts.counts = {30, c.rewritten ? 35u : 30u, 30, 30, 30};
        // The count for mode 1 matches what the first load left in the file, 35 or 30, so this
        // load finds nothing to upgrade and must not write.
        counts.loaded = all;
        restart();
        controller->load(path);
        finish();
        expect_progress_kept(*controller->_persistent_data);
        EXPECT_TRUE(saved.empty());
    }
}

// Values no file the game writes can hold. A setting that is not a finite number is read as its
// default, said once, and written at the next save with nothing else changed; a mode of a pack that
// did not load claiming more levels than the file could hold scores for is a damaged file.
TEST_F(SaveControllerTest, NonFiniteSettingsTakeTheirDefaultsAndImpossibleLevelCountsAreDamage) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    constexpr std::array<bool, 5> third_pack_missing{true, true, false, true, true};
    struct Case {
        const char* name;
        std::function<void(R::PersistentData&)> change;
        std::array<bool, 5> loaded;
        // An empty list alone does not mean damage; the level count below must be 0 too. The case
        // with 40 levels has an empty list and still loads.
        std::vector<std::string> defaulted;  // the settings read as their defaults; damaged when empty
        uint32_t third_mode_levels = 30;  // its scores after the load; 0: the file is damaged
    } cases[] = {
        {"music volume NaN", [](R::PersistentData& t) { t._settings->_music_volume = nan; }, {true, true, true, true, true},
         {"_music_volume"}},
        {"effects volume infinite", [](R::PersistentData& t) { t._settings->_audio_effects_volume = inf; },
         {true, true, true, true, true}, {"_audio_effects_volume"}},
        {"difficulty NaN and music volume minus infinite",
         [](R::PersistentData& t) {
             t._settings->_difficulty = -nan;
             t._settings->_music_volume = -inf;
         },
         third_pack_missing, {"_music_volume", "_difficulty"}},
        {"a pack not loaded, 40 levels for its 30 scores", [](R::PersistentData& t) { mode(t, 2)._levels_amount = 40; },
         third_pack_missing, {}, 40},
        {"a pack not loaded, 4,000,000,000 levels",
         [](R::PersistentData& t) { mode(t, 2)._levels_amount = 4'000'000'000u; }, third_pack_missing, {}, 0},
        {"a pack not loaded, a million levels", [](R::PersistentData& t) { mode(t, 2)._levels_amount = 1'000'000; },
         third_pack_missing, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        counts.loaded = {true, true, true, true, true};
        auto stored = stored_tree();
        // These three values differ from the defaults 0.4, 0.55 and 0.263, so a setting that was
        // kept can be told from one that was replaced. The pause flag is a neighbour that must
        // come through unchanged.
        stored->_settings->_music_volume = 0.7f;
        stored->_settings->_audio_effects_volume = 0.8f;
        stored->_settings->_difficulty = 0.9f;
        stored->_settings->_music_pause = true;
        c.change(*stored);
        const Bytes bytes = stored->convert_persistent_data_to_byte_array();
        write_file(bytes);
        // Set after the tree is built, so the stored file has 30 scores for the third mode
        // although its pack then counts as not loaded.
        counts.loaded = c.loaded;
        restart();
        controller->load(path);
        finish();

        const bool damaged = c.defaulted.empty() && c.third_mode_levels == 0;
        EXPECT_EQ(logged(verify("exception: mode 2 claims ").c_str()), damaged);
        if (damaged) {
            EXPECT_TRUE(logged(verify("blank_initialization.").c_str()));
            EXPECT_TRUE(logged("PersistentDataController, load, kept the unreadable save file as "));
            // A blank tree holds none of the stored settings, so the comparisons below do not
            // apply.
            continue;
        }
        EXPECT_TRUE(logged(verify("load_persistent_data assigned.").c_str()));
        EXPECT_TRUE(saved.empty()) << "not rewritten for that alone";
        EXPECT_EQ(file_bytes(), bytes);
        EXPECT_EQ(mode(*controller->_persistent_data, 2)._level_scores->size(), c.third_mode_levels);
        size_t warnings = 0;
        // The comparison adds 0 or 1, so this counts warnings. The total must equal the number of
        // replaced settings, which also rules out a warning given twice.
        for (const engine::log::Line& line : engine::log::captured()) warnings += line.level == engine::log::Level::warning;
        EXPECT_EQ(warnings, c.defaulted.size());
        // Checks the log in both directions while it answers: a replaced setting must be named
        // there, and a kept one must not be.
        const auto is_defaulted = [&](const char* field) {
            const bool defaulted = std::find(c.defaulted.begin(), c.defaulted.end(), field) != c.defaulted.end();
            EXPECT_EQ(logged((std::string("PersistentDataController, load, ") + field + " is ").c_str()), defaulted) << field;
            return defaulted;
        };
        const auto expect_settings = [&](const R::SettingsData& settings) {
            // NaN is unequal to any number, itself included, so a NaN that slipped through would
            // fail this comparison whichever value is expected.
            EXPECT_EQ(settings._music_volume, is_defaulted("_music_volume") ? 0.4f : 0.7f);
            EXPECT_EQ(settings._audio_effects_volume, is_defaulted("_audio_effects_volume") ? 0.55f : 0.8f);
            EXPECT_EQ(settings._difficulty, is_defaulted("_difficulty") ? 0.263f : 0.9f);
            EXPECT_TRUE(settings._music_pause);
        };
        expect_settings(*controller->_persistent_data->_settings);
        // The next save, for another change, writes the defaults.
        controller->record_theme_font(2, true);
        finish();
        ASSERT_EQ(saved.size(), 1u);
        // The same expectations now hold for the file: the defaults have replaced the non-finite
        // values, and the other settings are as stored.
        expect_settings(*file_tree()->_settings);
        EXPECT_EQ(file_tree()->_theme->_font, 2u);
    }
}

namespace {

// Ends the whole test program if the guarded scope has not finished within the limit, so that a
// read that blocks fails at once instead of hanging the run.
class Watchdog {
public:
    explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(20))
        : _thread([this, what, limit] {
              std::unique_lock lock(_mutex);
              // The predicate covers a scope that ends before this wait begins as well as spurious
              // wake-ups. The result is false when the limit passes with _done still unset.
              if (!_done_signal.wait_for(lock, limit, [this] { return _done; })) {
                  std::fprintf(stderr, "%s did not finish within %lld s\n", what, static_cast<long long>(limit.count()));
                  // Ends the process without running destructors or waiting for other threads; an
                  // orderly exit could hang on the very read that is blocked.
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            // _done changes under the mutex, so the change cannot fall between the waiting
            // thread's check and its sleep and be missed. The lock is released before the
            // notification, so the woken thread can take it at once.
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _done_signal.notify_all();
        // The thread uses the members of this object, so it must have ended before they are
        // destroyed.
        _thread.join();
    }

private:
    std::mutex _mutex;
    std::condition_variable _done_signal;
    bool _done = false;
    // Declared last because members are built in this order: the thread starts at once and uses
    // the mutex, the signal and the flag above it.
    std::thread _thread;
};

}  // namespace

// Only a regular file of a size the game could have written is read. Whatever else stands in the
// save file's place is unreadable: never waited on, moved aside as it is, and a blank save written.
TEST_F(SaveControllerTest, WhateverStandsInTheSaveFilesPlaceIsKeptAsideNotWaitedOn) {
    namespace fs = std::filesystem;
    // Writes one byte and stretches the file to the wanted size. 8ull << 30 is 8,589,934,592,
    // which would not fit a 32-bit integer; (16u << 20) + 1 is 16,777,217, the smallest size that
    // is refused.
    const auto sized = [](const std::string& file, uintmax_t size) {
        std::ofstream(file, std::ios::binary).put('x');
        fs::resize_file(file, size);  // sparse: the disk holds almost nothing
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* problem;
        // The type of the object moved aside, with links not followed: a link must still be a link
        // afterwards, not a copy of its target.
        fs::file_type kept_type;
    } cases[] = {
        {"a folder",
         [](const std::string& p) {
             fs::create_directory(p);
             // A file inside the folder shows later that the folder was moved with its contents
             // and not made anew.
             std::ofstream(p + "/inside") << "kept";
         },
         "is a folder, not a file", fs::file_type::directory},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a file",
         fs::file_type::fifo},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "is a character device, not a file", fs::file_type::symlink},
        {"a link to itself", [](const std::string& p) { fs::create_symlink(p, p); }, "cannot open: ",
         fs::file_type::symlink},
        {"an 8 GiB sparse file", [&](const std::string& p) { sized(p, 8ull << 30); },
         "8589934592 bytes, more than the 16777216 bytes allowed", fs::file_type::regular},
        {"one byte over 16 MiB", [&](const std::string& p) { sized(p, (16u << 20) + 1); },
         "16777217 bytes, more than the 16777216 bytes allowed", fs::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all rather than a loop over remove, since a kept folder is not empty. It removes
        // links themselves and leaves their targets, such as /dev/zero, alone.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(path);
        restart();
        {
            // The guard spans just the load and its finish, the steps that could block on a FIFO
            // or an endless device. It ends with this block, so the checks below are not timed.
            Watchdog watchdog(c.name);
            controller->load(path);
            finish();
        }
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error,
                                                   "PersistentDataController, load, the save file " + path +
                                                       " cannot be read, ex: "));
        EXPECT_TRUE(logged(c.problem));
        EXPECT_TRUE(logged("PersistentDataController, load, kept the unreadable save file as "));
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("b50ab2be3875eee6.unreadable-20240101-")) kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        // symlink_status looks at the entry itself. Following the link to /dev/zero would report a
        // character device, and the link to itself could not be resolved at all.
        EXPECT_EQ(fs::symlink_status(kept[0]).type(), c.kept_type);
        EXPECT_EQ(fs::exists(kept[0] / "inside"), c.kept_type == fs::file_type::directory);
        // The save file is a regular file again, holding a blank tree.
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
        EXPECT_EQ(file_tree()->_persistent_data_version, R::_persistent_data_current_version);
    }
}

// A folder in the save file's place that cannot be moved aside keeps the game saving beside it,
// progress included, and the save returns to its usual place once the folder is gone.
TEST_F(SaveControllerTest, FolderThatCannotBeMovedLeavesTheSaveBesideIt) {
    namespace fs = std::filesystem;
    // A name that leaves no room for the dated suffix: the rename fails as it would on a folder the
    // game may not move.
    path = (folder / std::string(240, 'b')).string();
    // 240 characters and ".save" make 245, within the usual limit of 255 for a file name, and a
    // further ".writing" still fits at 253. The suffix for a kept file has at least 21 characters
    // and does not fit: 261.
    const std::string beside = path + ".save";
    fs::create_directory(path);
    controller->load(path);
    finish();
    EXPECT_TRUE(logged("PersistentDataController, load, could not keep the unreadable save file, ex: "));
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error,
                                               "PersistentDataController, load, the folder in the save file's place "
                                               "cannot be moved; the game saves to " + beside + " instead."));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(save::decode_persistent_data(read_bytes(beside))->_persistent_data_version,
              R::_persistent_data_current_version);

    // The folder still blocks the usual place, so this attempt goes to the file beside it. The
    // next load must find it there, with the count at 1.
    controller->record_game_started(GameMode::OmbrevaneTwo, 3);
    finish();
    restart();
    controller->load(path);
    finish();
    EXPECT_EQ((*mode(*controller->_persistent_data, 1)._level_scores)[3]->_play_attempts, 1u);

    // The folder is empty, since the game wrote beside it and not into it, so a plain remove is
    // enough.
    fs::remove(path);
    restart();
    controller->load(path);
    finish();
    // The attempt comes from the file beside, which the load then brings back to the usual path.
    // The two checks after this one make sure that a single copy is left.
    EXPECT_EQ((*mode(*controller->_persistent_data, 1)._level_scores)[3]->_play_attempts, 1u);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_FALSE(fs::exists(beside));
    controller->record_game_started(GameMode::OmbrevaneTwo, 3);
    finish();
    // One attempt from the file beside and one recorded since the return give 2, read from the
    // usual path.
    EXPECT_EQ((*mode(*file_tree(), 1)._level_scores)[3]->_play_attempts, 2u);
}

// Trees of older builds and weeks that must never reach the reminders: the best records of a level
// won before they were kept, a week recorded as nothing, a week absent from the file, a nil day.
TEST_F(SaveControllerTest, OlderRecordsAndBrokenWeeksAreMended) {
    auto entry = [](const R::PersistentData& t, size_t day) { return (*t._settings->_notifications->_notification_time_for_week)[day]; };
    // Tests the pointer first, so a nil day answers false instead of being dereferenced.
    auto entry_is = [&](const R::PersistentData& t, size_t day, int32_t hour, int32_t minute, bool on) {
        const auto e = entry(t, day);
        return e && e->_hour == hour && e->_minute == minute && e->_is_on == on;
    };
    struct Case {
        const char* name;
        std::function<void(R::PersistentData&)> change;  // of the stored tree
        bool rewritten;                                  // at load
        std::function<void(PersistentDataController&)> act;  // after the load
        std::function<void(R::PersistentData&)> check;
    } cases[] = {
        {"won before the best records were kept",
         [](R::PersistentData& t) {
             // Two victories with best records still at zero. A plain minimum would keep that zero
             // for good, since 9,000 ms and 50 touches are both larger, so the first recorded win
             // must replace it.
             auto& score = *(*mode(t, 0)._level_scores)[4];
             score._play_victories = 2;
             score._play_attempts = 5;
         },
         false,
         [](PersistentDataController& c) {
             R::LevelMetrics won;
             won._play_time_in_milliseconds = 9'000;
             won._touches_amount = 50;
             won._date_start = engine::DateTime::from_parts(2024, 2, 1, 9, 0, 0, 0, engine::DateTimeKind::local);
             c.record_game_ended(GameMode::OmbrevaneOne, 4, true, won);
         },
         [](R::PersistentData& t) {
             const auto& score = *(*mode(t, 0)._level_scores)[4];
             EXPECT_EQ(score._play_victories, 3u);
             EXPECT_EQ(score._victory_with_minimum_time->_play_time_in_milliseconds, 9'000u);
             EXPECT_EQ(score._victory_with_minimum_touches->_touches_amount, 50u);
         }},
        {"a null week recorded", [](R::PersistentData&) {}, false,
         [](PersistentDataController& c) { c.record_notifications(nullptr, true); },
         [&](R::PersistentData& t) {
             EXPECT_TRUE(engine::log::captured_contains(
                 engine::log::Level::error, "PersistentDataController, record_notifications, refused an absent week."));
             // A refused week must leave no trace: the tree stays clean, and Sunday keeps its
             // default of 15:15.
             EXPECT_FALSE(t._is_dirty);
             EXPECT_TRUE(entry_is(t, 0, 15, 15, true));
         }},
        {"no week in the file", [](R::PersistentData& t) { t._settings->_notifications = nullptr; }, false, nullptr,
         [&](R::PersistentData& t) {
             EXPECT_TRUE(t._settings->_notifications->_is_enabled);
             EXPECT_EQ(t._settings->_notifications->_notification_time_for_week->size(), 7u);
             EXPECT_TRUE(entry_is(t, 6, 15, 15, true));
         }},
        {"a nil day",
         [](R::PersistentData& t) {
             // The slots are replaced in a copy, so a week object that other owners share keeps
             // its entries.
             auto week = std::make_shared<R::NotificationWeek>(*t._settings->_notifications);
             (*week->_notification_time_for_week)[1] = std::make_shared<R::NotificationTime>(R::NotificationTime{7, 30, false});
             (*week->_notification_time_for_week)[3] = nullptr;
             // Turned off to show that mending one day keeps the week's own switch; taking the
             // default week whole would turn it on again.
             week->_is_enabled = false;
             t._settings->_notifications = week;
         },
         true, nullptr,
         [&](R::PersistentData& t) {
             // Entry 3 of the default week is 18:15 and on, while a week absent from the file is
             // replaced as a whole.
             EXPECT_TRUE(entry_is(t, 3, 18, 15, true));  // Wednesday's default
             EXPECT_TRUE(entry_is(t, 1, 7, 30, false));  // the other days are the player's
             EXPECT_FALSE(t._settings->_notifications->_is_enabled);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = stored_tree();
        c.change(*stored);
        write_file(stored->convert_persistent_data_to_byte_array());
        restart();
        controller->load(path);
        finish();
        EXPECT_TRUE(logged(verify("load_persistent_data assigned.").c_str()));
        EXPECT_EQ(saved.size(), c.rewritten ? 1u : 0u);
        // For the nil day this reads the file the load has just rewritten, before anything else is
        // recorded.
        if (c.rewritten) c.check(*file_tree());
        // An empty function tests as false; calling it would throw, so cases without a later
        // action pass nullptr.
        if (c.act) c.act(*controller);
        finish();
        c.check(*controller->_persistent_data);
    }
}
