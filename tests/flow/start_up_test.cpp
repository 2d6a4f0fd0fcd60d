// Start-up: the choice of the last played mode, the save requests of pause and quit, the relays
// between saved data and cloud save.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "save/saved_data_messages.hpp"
#include "services/google_game_manager.hpp"
#include "tests/play/game_session.hpp"

namespace {

using play_test::GameSession;
using play_test::TemporaryFolder;

// Runs whole game sessions over temporary folders to check what a start picks up from saved data,
// when saves are asked for and how messages are passed on. Where two sessions share a folder, the
// first is closed in its own block before the second opens, so the second knows only what reached
// the disk. Other tests subscribe to the default messenger after the session is built and collect
// what is published. The times from day() differ only in the day, which alone decides which is
// later.
engine::DateTime day(int d) { return engine::DateTime::from_parts(2025, 3, d, 10, 0, 0, 0, engine::DateTimeKind::local); }

TEST(StartUp, TheModeChosenIsTheOneWhoseLastLevelStartedLatest) {
    TemporaryFolder folder;
    GameSession game(folder.path(), false);
    EXPECT_EQ(game.gameplay().game_mode_get_current(), GameMode::OmbrevaneOne);  // a fresh folder
    EXPECT_EQ(game.gameplay().from_ui_callback_get_last_game_mode(), GameMode::OmbrevaneOne);

    struct Mode {
        GameMode mode;
        int last_played;
        uint32_t attempts;
        int day;
    };
    auto set = [&](const std::vector<Mode>& modes) {
        // Clears each mode first, so the modes of an earlier call cannot take part in this one.
        for (int m = 0; m < game_modes_amount; ++m) game.mode_state(static_cast<GameMode>(m))._last_played_level_id = -1;
        for (const Mode& m : modes) {
            game.mode_state(m.mode)._last_played_level_id = m.last_played;
            // An id outside the pack has no score to fill in; only the mode state keeps it, which
            // is what those cases test.
            if (m.last_played < 0 || m.last_played >= static_cast<int>(game.levels().level_get_amount(m.mode))) continue;
            auto& score = game.score(m.mode, m.last_played);
            score._play_attempts = m.attempts;
            score._last_game->_date_start = day(m.day);
        }
        return game.gameplay().get_last_played_game_mode_from_persistent_data();
    };
    const int beyond = static_cast<int>(game.levels().level_get_amount(GameMode::OmbrevaneFive));
    EXPECT_EQ(set({{GameMode::OmbrevaneFour, 2, 1, 13}, {GameMode::OmbrevaneTwo, 5, 2, 14}}), GameMode::OmbrevaneTwo);
    // Both levels started on the same day, and mode Two is expected even though Four is set first.
    EXPECT_EQ(set({{GameMode::OmbrevaneFour, 2, 1, 14}, {GameMode::OmbrevaneTwo, 5, 2, 14}}), GameMode::OmbrevaneTwo);
    // Day 20 is later, but a level with 0 attempts does not count as played.
    EXPECT_EQ(set({{GameMode::OmbrevaneThree, 1, 0, 20}, {GameMode::OmbrevaneTwo, 5, 1, 14}}), GameMode::OmbrevaneTwo);
    // The id equals the pack's size, one past its last level, so this mode is passed over despite
    // the later day.
    EXPECT_EQ(set({{GameMode::OmbrevaneFive, beyond, 1, 20}, {GameMode::OmbrevaneFour, 0, 1, 2}}), GameMode::OmbrevaneFour);
    // No mode has a usable last level, so the choice falls back to the first mode.
    EXPECT_EQ(set({{GameMode::OmbrevaneFive, -1, 1, 20}}), GameMode::OmbrevaneOne);
}

TEST(StartUp, ANewRunOpensThePackPlayedLast) {
    TemporaryFolder folder;
    {
        // Each step waits for its save write: a request made while one runs is dropped.
        GameSession first(folder.path(), false);
        first.gameplay().from_ui_callback_level_choose(nullptr, GameMode::OmbrevaneOne, 8);
        first.frames(30);
        first.settle();
        first.gameplay().from_ui_callback_from_game_to_menu();
        first.settle();
        // Played second but with a lower level id, so the start time, and not the level reached,
        // must decide.
        first.gameplay().from_ui_callback_level_choose(nullptr, GameMode::OmbrevaneThree, 4);
        first.frames(30);
        first.settle();
        // Left for the menu: a game is recorded only when it ends.
        first.gameplay().from_ui_callback_from_game_to_menu();
        first.settle();
        first.backend().quit();
        first.settle();
    }
    GameSession second(folder.path());
    EXPECT_EQ(second.gameplay().game_mode_get_current(), GameMode::OmbrevaneThree);
    EXPECT_EQ(second.gameplay().from_ui_callback_get_last_game_mode(), GameMode::OmbrevaneThree);
    // The test asks for no level here: the second session loads it by itself at the start.
    EXPECT_EQ(second.levels().level_get_current(), 4);  // unfinished: played again
}

TEST(StartUp, PauseResumeAndQuitEachAskForASave) {
    TemporaryFolder folder;
    GameSession game(folder.path());
    int requests = 0;
    // Subscribed once the session is up, so requests made during its start are not counted.
    engine::Messenger::default_instance().subscribe<EventPersistantDataSaveIfDirty>(
        [&](const EventPersistantDataSaveIfDirty&) { ++requests; });
    game.backend().pause();
    game.frames(1);
    game.backend().resume();
    game.frames(1);
    // One request for the pause and one for the resume; the quit below brings the third.
    EXPECT_EQ(requests, 2);
    game.backend().quit();
    game.frames(1);
    EXPECT_EQ(requests, 3);
}

TEST(StartUp, AQuitDuringAWriteStillWritesTheLaterChange) {
    TemporaryFolder folder;
    {
        GameSession game(folder.path(), false);
        // Keeps the worker busy, so the level's first write is still running at the quit.
        engine::workers().run([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
        game.gameplay().from_ui_callback_level_choose(nullptr, GameMode::OmbrevaneTwo, 3);
        game.levels().from_item_touched_callback();  // the second attempt, asked for during that write
        // The first write is still held up and the request for the second attempt came during it,
        // so only the quit can bring that attempt to the disk.
        game.backend().quit();
        game.frames(1);
    }
    GameSession next(folder.path(), false);
    // A count of 1 would mean that only the level's first write was kept.
    EXPECT_EQ(next.score(GameMode::OmbrevaneTwo, 3)._play_attempts, 2u);
}

TEST(StartUp, SavesAndCloudCopiesAreRelayed) {
    TemporaryFolder folder;
    GameSession game(folder.path(), false);
    auto& messenger = engine::Messenger::default_instance();
    std::vector<EventGoogleGame_SaveGameDataToCloud> to_cloud;
    std::vector<std::vector<uint8_t>> loaded;
    messenger.subscribe<EventGoogleGame_SaveGameDataToCloud>(
        [&](const EventGoogleGame_SaveGameDataToCloud& m) { to_cloud.push_back(m); });
    // The stream is turned into bytes inside the handler, so the contents can be compared after
    // the publish.
    messenger.subscribe<EventPersistantDataLoad>(
        [&](const EventPersistantDataLoad& m) { loaded.push_back(m._persistent_data_as_stream->to_array()); });

    const auto bytes = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3, 4});
    // No frame is stepped before the check: the relay to the cloud must happen within the publish
    // itself.
    messenger.publish(EventPersistantDataSaving(engine::TimeSpan::from_seconds(90), bytes));
    ASSERT_EQ(to_cloud.size(), 1u);
    EXPECT_EQ(to_cloud[0].total_play_time, engine::TimeSpan::from_seconds(90));
    // Compares the contents, so it holds whether the relay shares the buffer or copies it.
    EXPECT_EQ(*to_cloud[0].game_save, *bytes);

    // The other direction: a copy from the cloud must come out as a load request. Its bytes differ
    // from those saved above, so the two relays cannot be confused.
    messenger.publish(EventGoogleGame_GameDataFromCloudAfterConnection(
        std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{9, 8, 7})));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], (std::vector<uint8_t>{9, 8, 7}));
}

}  // namespace
