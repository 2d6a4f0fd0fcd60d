// The play-services manager: start-up, sign-in, the read of the cloud copy and the saved data's
// choice, the writes after saves, and the guards that keep a longer cloud copy from being
// overwritten before it has been read or by a save that has played less.
#include <gtest/gtest.h>

#include <regex>

#include "cloud_world.hpp"

namespace {

// Looks for a fragment anywhere in the captured log. A test that expects a line to be absent
// should clear the capture first, or a line from an earlier test could fail it.
bool logged(const std::string& fragment) { return engine::log::captured_contains(fragment); }

TEST(GoogleGameManager, InitSetsUpTheServiceAndSavesBeforeSignInReachNothing) {
    engine::log::clear_capture();
    CloudWorld world;
    ScriptedPlayGames& service = *world.service;
    // Comparing the whole list checks the order and also that set-up makes no other call, so
    // signing in is left to a later request.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"initialize", "set_debug_log", "activate"}));
    EXPECT_TRUE(service.configured.saved_games_enabled);
    EXPECT_FALSE(service.configured.request_server_auth_code);
    EXPECT_TRUE(service.debug_log) << "the service's own log is on";

    world.save_request(3);
    // Gives a late request some frames to show up before its absence is checked.
    world.frames(5);
    EXPECT_TRUE(service.opens.empty());
    EXPECT_FALSE(logged("EventGoogleGame_SaveGameDataToCloud")) << "a save before sign-in logs nothing";
}

TEST(GoogleGameManager, SignInReadsTheCloudCopyOnceAndTheLongerPlayTimeWins) {
    struct Case {
        const char* name;
        // The slot's minutes; local_minutes is what the saved data holds before sign-in, and
        // minutes_after what it must hold once the choice is made.
        int cloud_minutes;  // -1: an empty slot
        int local_minutes;
        const char* choice;
        double minutes_after;
    };
    // The cloud copy is adopted only when it is strictly longer: at 20 against 20 the current
    // record stays. An empty slot is told apart from a short one and has its own log line.
    const Case cases[] = {
        {"cloud played longer", 30, 20, "use loaded with longer play time.", 30},
        {"local played longer", 10, 20, "use current with longer play time.", 20},
        {"same play time", 20, 20, "use current with longer play time.", 20},
        {"empty slot", -1, 20, "keep current because loaded blank.", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudWorld world;
        // Both sides are set before signing in, because the read and the choice follow from the
        // sign-in itself.
        CloudWorld::set_minutes(*world.saved->_persistent_data, c.local_minutes);
        if (c.cloud_minutes >= 0) world.put_in_cloud(c.cloud_minutes);
        world.sign_in();

        ScriptedPlayGames& service = *world.service;
        EXPECT_EQ(service.count("authenticate"), 1u);
        EXPECT_EQ(service.count("load_local_player_stats"), 1u);
        ASSERT_EQ(service.opens.size(), 1u);
        EXPECT_EQ(service.opens[0].name, "gamesave_default");
        EXPECT_EQ(service.opens[0].source, DataSource::ReadCacheOrNetwork);
        EXPECT_EQ(service.opens[0].strategy, ConflictResolutionStrategy::UseLongestPlaytime);
        // Holds for the empty slot too: the read is published even with no save in it, and the
        // saved data decides to keep its own record.
        ASSERT_EQ(world.published.size(), 1u);
        EXPECT_EQ(world.published[0], service.slot_bytes) << "the bytes are handed on exactly as read";
        EXPECT_TRUE(logged(std::string("PersistentDataController, verify_and_load_if_longer_play_time, ") + c.choice));
        EXPECT_DOUBLE_EQ(world.local_minutes(), c.minutes_after);
        // True whichever side won and for an empty slot as well. It tells that the read is over,
        // not that the copy was adopted.
        EXPECT_TRUE(world.google->is_cloud_copy_handed());
        EXPECT_TRUE(service.commits.empty()) << "reading commits nothing";
    }
}

// The counts stay at one because the second request ends at the check for a signed-in player,
// before authentication or another read of the slot.
TEST(GoogleGameManager, SignInWhenAlreadySignedInRequestsNothing) {
    CloudWorld world;
    world.sign_in();
    world.google->sign_in();
    world.frames(5);
    EXPECT_EQ(world.service->count("authenticate"), 1u);
    EXPECT_EQ(world.service->opens.size(), 1u);
    EXPECT_TRUE(logged("GoogleGameManager, sign_in, the player is already signed in."));
}

TEST(GoogleGameManager, AFailedSignInOpenOrReadPublishesNothingAndSavesStayOffTheCloud) {
    struct Case {
        const char* name;
        SignInStatus sign_in;
        SavedGameRequestStatus open;
        SavedGameRequestStatus read;
        // Whether the player still counts as signed in afterwards: a failed open or read doesn't
        // undo the sign-in.
        bool authenticated;
    };
    // Each row fails one step. In the first two the open and read answers are never reached, as no
    // sign-in precedes them.
    const Case cases[] = {
        {"sign-in cancelled", SignInStatus::Canceled, SavedGameRequestStatus::Success, SavedGameRequestStatus::Success, false},
        {"sign-in failed", SignInStatus::InternalError, SavedGameRequestStatus::Success, SavedGameRequestStatus::Success, false},
        {"open failed", SignInStatus::Success, SavedGameRequestStatus::TimeoutError, SavedGameRequestStatus::Success, true},
        {"read failed", SignInStatus::Success, SavedGameRequestStatus::Success, SavedGameRequestStatus::InternalError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudWorld world;
        world.put_in_cloud(30);
        // Compared below as a pointer, so the check is that the record wasn't swapped for another
        // one.
        const auto local_before = world.saved->_persistent_data;
        world.service->sign_in_result = c.sign_in;
        world.service->open_answers.push_back({c.open, 1});
        world.service->read_answers.push_back({c.read, 1});
        world.sign_in();

        EXPECT_EQ(world.google->_is_authenticated, c.authenticated);
        EXPECT_TRUE(world.published.empty());
        EXPECT_EQ(world.saved->_persistent_data, local_before) << "the local record stays";
        // A read counts as failed only if it was tried. After a cancelled or failed sign-in there
        // was none, so the flag stays false.
        EXPECT_EQ(world.google->is_cloud_copy_read_failed(), c.authenticated);

        // The copy was never read: later saves leave it alone.
        const size_t opens = world.service->opens.size();
        // 40 minutes is more than the cloud's 30, so the play-time comparison would let this save
        // through; only the missing read keeps it away.
        world.save_request(40);
        world.frames(5);
        EXPECT_EQ(world.service->opens.size(), opens);
        EXPECT_TRUE(world.service->commits.empty());
        EXPECT_EQ(world.service->slot_played_time, engine::TimeSpan::from_seconds(30 * 60.0));
    }
}

TEST(GoogleGameManager, TwoSavesBeforeTheOpenAnswerBothCommitTheNewestBytes) {
    CloudWorld world;
    // Signing in comes first, so that its own read of the slot doesn't use up the answers queued
    // next.
    world.sign_in();
    world.service->open_answers = {{SavedGameRequestStatus::Success, 4}, {SavedGameRequestStatus::Success, 4}};
    world.save_request(5);
    world.frames(1);
    world.save_request(6);
    world.frames(10);

    ASSERT_EQ(world.service->commits.size(), 2u);
    // Both commits are expected with the 6-minute bytes, although the first open was asked for by
    // the 5-minute save: the bytes are picked when the open is answered, not when the save is
    // requested.
    const std::vector<uint8_t> newest = world.tree_bytes(6);
    // The time of day varies between runs, so only its shape is checked; regex_match requires the
    // whole description to fit.
    const std::regex description(R"(Saved game at \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    for (const auto& commit : world.service->commits) {
        EXPECT_EQ(commit.bytes, newest);
        EXPECT_EQ(commit.update.played_time, engine::TimeSpan::from_seconds(6 * 60.0));
        EXPECT_TRUE(std::regex_match(commit.update.description, description)) << commit.update.description;
    }
    EXPECT_TRUE(logged("GoogleGameManager, OnSavedGameWritten, status Success, game gamesave_default."));
    EXPECT_TRUE(logged("GoogleGameManager, OnSavedGameWritten, TotalTimePlayed       : 00:06:00."));
}

// A fresh install signs in to an account with more progress: saves made while the copy is being
// read, or made from the shorter record before it was replaced, must not overwrite it.
TEST(GoogleGameManager, ALongerCloudCopySurvivesSavesAroundTheSignIn) {
    CloudWorld world;
    world.put_in_cloud(30);
    // Copied now, because a commit would change the slot's own bytes and leave nothing to compare
    // with.
    const std::vector<uint8_t> cloud_bytes = world.service->slot_bytes;
    CloudWorld::set_minutes(*world.saved->_persistent_data, 2);
    world.service->open_answers.push_back({SavedGameRequestStatus::Success, 8});
    // Called on the manager directly, so that the test can stop between the sign-in and the end of
    // the read.
    world.google->sign_in();
    world.frames(3);
    // These two checks prove the test is inside that gap: signed in, but the copy not yet handed
    // on. Without them the next save might exercise something else.
    ASSERT_TRUE(world.google->_is_authenticated);
    ASSERT_FALSE(world.google->is_cloud_copy_handed());

    // This save is dropped, not put off: even after the read has ended, the slot has been opened
    // just once.
    world.save_request(2);  // a level started while the copy is being read
    world.frames(12);
    EXPECT_EQ(world.service->opens.size(), 1u) << "only the read opened the slot";
    EXPECT_TRUE(logged("GoogleGameManager, EventGoogleGame_SaveGameDataToCloud, dropped"));
    ASSERT_TRUE(world.google->is_cloud_copy_handed());
    EXPECT_DOUBLE_EQ(world.local_minutes(), 30.0) << "the saved data took the longer copy";

    // The copy has been handed on by now, so this save gets as far as the play-time comparison: 2
    // minutes against 30, and no commit follows.
    world.save_request(2);  // a write of the old record that finished just after
    world.frames(5);
    EXPECT_TRUE(world.service->commits.empty());
    EXPECT_TRUE(logged("skipped, the cloud copy has played longer: 00:30:00 against 00:02:00."));
    EXPECT_EQ(world.service->slot_bytes, cloud_bytes);

    // 31 minutes beats 30, so the guard lets it through; this shows that the earlier refusals
    // don't block later saves.
    world.save_request(31);  // the adopted record, played on
    world.frames(5);
    ASSERT_EQ(world.service->commits.size(), 1u);
    EXPECT_EQ(world.service->slot_played_time, engine::TimeSpan::from_seconds(31 * 60.0));
}

TEST(GoogleGameManager, AnEmptySlotTakesTheFirstSave) {
    CloudWorld world;
    world.sign_in();
    // Even a single minute is committed, as the slot has no play time that could be longer.
    world.save_request(1);
    world.frames(5);
    ASSERT_EQ(world.service->commits.size(), 1u);
    EXPECT_EQ(world.service->slot_bytes, world.tree_bytes(1));
}

TEST(GoogleGameManager, StatisticsAreLoggedOnceWithThePlayersIdentifierAndName) {
    engine::log::clear_capture();
    CloudWorld world;
    world.sign_in();
    // A second sign-in in the same session is what tests the "once"; after a single one the count
    // would be 1 anyway.
    world.google->sign_out();
    world.sign_in();
    EXPECT_EQ(world.service->count("load_local_player_stats"), 1u) << "statistics are asked for once";
    EXPECT_TRUE(logged("GoogleGameManager, on_player_stats, status code: Success."));
    EXPECT_TRUE(logged("GoogleGameManager, on_player_stats, NumberOfSessions: 12, present: True."));
    EXPECT_TRUE(logged("GoogleGameManager, on_player_stats, player id: player-7f3a, name: Ada Lind."));
}

TEST(GoogleGameManager, DebugOperationsSignOutCheckTheListAndReportTheFixedScore) {
    CloudWorld world;
    world.sign_in();
    world.google->sign_out();
    EXPECT_FALSE(world.google->_is_authenticated);
    world.save_request(9);
    world.frames(5);
    // The one open is the read made at sign-in; the 9-minute save adds none.
    EXPECT_EQ(world.service->opens.size(), 1u) << "no cloud write after signing out";
    // Signing out twice is harmless: with no player signed in it only logs.
    world.google->sign_out();
    EXPECT_TRUE(logged("GoogleGameManager, sign_out, no player is signed in."));

    world.google->load_first();
    EXPECT_TRUE(logged("GoogleGameManager, load_first, the list holds no saved game."));
    // An empty list ends load_first before it asks for a slot.
    EXPECT_EQ(world.service->opens.size(), 1u);

    world.google->leaderboards_add_entry();
    // The callback's log line is checked below, so the service gets frames in which to answer.
    world.frames(2);
    EXPECT_EQ(world.service->reported_scores, (std::vector<int64_t>{311}));
    EXPECT_EQ(world.service->reported_tags, (std::vector<std::string>{"First level report"}));
    EXPECT_TRUE(logged("GoogleGameManager, leaderboard_added_callback, isSuccessful: True."));
}

TEST(GoogleGameManager, ByteDumpsClampTheirRange) {
    const std::vector<uint8_t> bytes{7, 8, 9};
    struct Case {
        // The range includes start and excludes end_after; both are limited to 0 up to the size.
        int start, end_after;
        const char* line;
    };
    // With three bytes, 512 becomes 3 and -5 becomes 0. For 9 and 12 both ends become 3, so
    // nothing is listed. A range that ends before it starts, 2 to 1, is printed as given with no
    // values.
    const Case cases[] = {
        {0, 512, "GoogleGameManager, t, data[0,3]=7, 8, 9, ."},
        {-5, 2, "GoogleGameManager, t, data[0,2]=7, 8, ."},
        {2, 1, "GoogleGameManager, t, data[2,1]=."},
        {9, 12, "GoogleGameManager, t, data[3,3]=."},
    };
    for (const Case& c : cases) {
        engine::log::clear_capture();
        GoogleGameManager::print_byte_array("t", &bytes, c.start, c.end_after);
        EXPECT_TRUE(logged("GoogleGameManager, t, data.Length 3.")) << c.line;
        // The closing " ." matters in a fragment search: "7, 8, ." doesn't match a dump that goes
        // on to 9.
        EXPECT_TRUE(logged(c.line)) << c.line;
    }
    engine::log::clear_capture();
    // A null pointer is allowed here and gives a line with no length, which differs from an empty
    // array's 0.
    GoogleGameManager::print_byte_array("t", nullptr, 0, 512);
    EXPECT_TRUE(logged("GoogleGameManager, t, data.Length ."));
}

TEST(GoogleGameManager, CloudMessagesRefuseAbsentBytes) {
    // The constructors throw on null, so a message that exists was given bytes.
    EXPECT_THROW(EventGoogleGame_SaveGameDataToCloud(engine::TimeSpan{}, nullptr), std::invalid_argument);
    EXPECT_THROW(EventGoogleGame_GameDataFromCloudAfterConnection(nullptr), std::invalid_argument);
}

}  // namespace
