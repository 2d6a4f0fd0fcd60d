// The settings window's requests to the flow, on the real game scene: what each one switches and
// records, and that none of them writes the save file at once.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/worker_pool.hpp"
#include "services/file_notification_service.hpp"
#include "services/notifications_manager.hpp"
#include "tests/play/game_session.hpp"

namespace {

using play_test::GameSession;
using play_test::TemporaryFolder;

// Sends the settings window's requests to a running game and compares the flow's switches, the
// saved data and the files on disk. file_bytes() reads a file whole in binary mode and gives an
// empty string if it cannot be opened, so the save file is first checked to have content before it
// is compared. The reminder schedule is read back through a fresh service on the same path, once
// the worker pool is idle.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SettingsRequests : public ::testing::Test {
protected:
    TemporaryFolder folder;
    GameSession game{folder.path(), false};
    std::filesystem::path save_file() const { return folder.path() / GameplayManager::persistent_data_file_name; }
};

TEST_F(SettingsRequests, EachControlSwitchesAndRecordsWithoutWriting) {
    struct Case {
        const char* what;
        std::function<void(GameplayManager&)> request;
        // The expected state after the request. The cases share one game and build on each other:
        // music switched off by the first is what lets the second show that a volume change
        // switches it on.
        bool music_on, sounds_on, reminders_on;
        float music_volume, sound_volume;
    };
    // Taken from the session, since the first rows must leave the starting volumes unchanged.
    const float v0 = game.saved().get_music_volume(), s0 = game.saved().get_audio_effects_volume();
    const Case cases[] = {
        {"music off", [](GameplayManager& g) { g.from_ui_callback_configuration_music_toggle(); }, false, true, true, v0, s0},
        {"music volume switches it on", [](GameplayManager& g) { g.from_ui_callback_configuration_music_volume_update(0.4f); },
         true, true, true, 0.4f, s0},
        {"sounds off", [](GameplayManager& g) { g.from_ui_callback_configuration_sounds_toggle(); }, true, false, true, 0.4f, s0},
        {"sound volume while off switches them on",
         [](GameplayManager& g) { g.from_ui_callback_configuration_sound_volume_update(0.25f); }, true, true, true, 0.4f, 0.25f},
        {"music off, then the next song switches it on",
         [](GameplayManager& g) {
             // The rows before leave music on, so it is switched off first; otherwise the skip
             // would have nothing to switch back on.
             g.from_ui_callback_configuration_music_toggle();
             g.from_ui_callback_configuration_music_skip_next();
         },
         true, true, true, 0.4f, 0.25f},
        {"reminders off", [](GameplayManager& g) { g.from_ui_callback_configuration_reminders_toggle(); }, true, true, false, 0.4f,
         0.25f},
    };
    // Lets a write already under way finish, so the bytes taken next are a stable reference.
    game.settle();
    const std::string before = file_bytes(save_file());
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        c.request(game.gameplay());
        EXPECT_EQ(game.gameplay()._configuration_music_enabled, c.music_on) << c.what;
        // Music and sounds are saved as paused, the opposite of the flow's enabled flag, while
        // reminders are saved as enabled.
        EXPECT_EQ(game.saved().get_music_pause(), !c.music_on) << c.what;
        EXPECT_EQ(game.gameplay()._configuration_sounds_enabled, c.sounds_on) << c.what;
        EXPECT_EQ(game.saved().get_audio_effects_pause(), !c.sounds_on) << c.what;
        EXPECT_EQ(game.gameplay()._configuration_reminders_enabled, c.reminders_on) << c.what;
        EXPECT_EQ(game.saved().get_notifications()->_is_enabled, c.reminders_on) << c.what;
        EXPECT_FLOAT_EQ(game.saved().get_music_volume(), c.music_volume) << c.what;
        EXPECT_FLOAT_EQ(game.saved().get_audio_effects_volume(), c.sound_volume) << c.what;
        // Waits for a write the request might have started, so that it would show in the
        // comparison.
        game.settle();
        EXPECT_EQ(file_bytes(save_file()), before) << c.what << ": nothing is written at once";
    }
}

TEST_F(SettingsRequests, ClosingTheWindowReschedulesRemindersOnlyAfterAChange) {
    const std::filesystem::path schedule = folder.path() / "reminders.json";
    const auto scheduled = [&] {
        // The schedule is written on the workers, so reading before they are idle could find the
        // old one.
        engine::workers().wait_idle();
        return FileNotificationService(schedule).scheduled().size();
    };
    const size_t at_start = scheduled();
    auto week = game.saved().get_notifications();
    week->_is_enabled = true;
    // With one day left on, a new schedule holds exactly one reminder.
    for (auto& day : *week->_notification_time_for_week) day->_is_on = false;
    (*week->_notification_time_for_week)[3]->_is_on = true;
    // If the first schedule already held one reminder, the checks below could not tell the old
    // from the new.
    ASSERT_NE(at_start, 1u);
    game.gameplay().from_ui_callback_configurations_closed(false);
    EXPECT_EQ(scheduled(), at_start) << "no change, no new schedule";
    game.gameplay().from_ui_callback_configurations_closed(true);
    EXPECT_EQ(scheduled(), 1u);
}

TEST(NetworkInterfaces, EachInterfaceGivesItsAddressBytesAndTwoLineFeeds) {
    sockaddr_ll ethernet{};
    ethernet.sll_family = AF_PACKET;
    ethernet.sll_halen = 6;
    const unsigned char bytes[] = {0x00, 0x1a, 0x2B, 0xc3, 0x04, 0xff};
    std::copy(std::begin(bytes), std::end(bytes), ethernet.sll_addr);
    sockaddr_ll loopback{};
    loopback.sll_family = AF_PACKET;  // no address bytes
    sockaddr_in network{};
    network.sin_family = AF_INET;  // the same interface again, for its network address

    ifaddrs first{}, no_address{}, repeat{}, last{};
    first.ifa_addr = reinterpret_cast<sockaddr*>(&ethernet);
    first.ifa_next = &no_address;
    no_address.ifa_next = &repeat;
    repeat.ifa_addr = reinterpret_cast<sockaddr*>(&network);
    repeat.ifa_next = &last;
    last.ifa_addr = reinterpret_cast<sockaddr*>(&loopback);
    EXPECT_EQ(GameplayManager::network_interfaces_text(&first), "MAC INFO: 00-1A-2B-C3-04-FF\n\n\n\n\n\n");
    EXPECT_EQ(GameplayManager::network_interfaces_text(nullptr), "MAC INFO: ");
}

}  // namespace
