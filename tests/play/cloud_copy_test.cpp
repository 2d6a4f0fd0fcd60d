// The whole game with the desktop play services: the player signs in from the achievements window,
// a won level reaches the cloud folder, and a fresh data folder that shares that folder signs in
// and takes the longer played progress; the analytics files record the played level.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "level_winner.hpp"
#include "save/persistent_data_encoding.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/played_save.hpp"
#include "services/google_game_manager.hpp"
#include "ui/ui_control_achievements.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"

namespace play_test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The slot's description's play time; the largest number when it is not a description.
uint64_t cloud_played_ms(const fs::path& data) {
    const std::vector<uint8_t> text = file_bytes(data / "cloud" / "gamesave_default.json");
    const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!root.is_object() || !root.contains("played_time_ms") || !root["played_time_ms"].is_number_unsigned()) return UINT64_MAX;
    return root["played_time_ms"].get<uint64_t>();
}

UIControlAchievements& achievements_window(GameSession& game) {
    return *game.components()._ui_controller->_window_achievements->get_component<UIControlAchievements>();
}

// From the main menu: the achievements button, the sign-in button, and back once signed in (and,
// unless the slot cannot be used, the cloud copy read).
void sign_in_from_the_menu(GameSession& game, bool is_slot_usable = true) {
    game.components()._ui_control_main->button_main_achievements();
    UIControlAchievements& window = achievements_window(game);
    ASSERT_TRUE(window.object().active_in_hierarchy());
    EXPECT_EQ(window._sign_in_status_text->text(), "Not signed in");
    window.button_achievements_sign_in();
    game.frames(1);
    EXPECT_EQ(window._sign_in_status_text->text(), "Signing in\u2026");
    game.backend().step_seconds(1.0);
    game.settle();
    game.frames(2);
    ASSERT_EQ(game.components()._google_game_manager->is_cloud_copy_handed(), is_slot_usable);
    EXPECT_EQ(window._sign_in_status_text->text(), "Signed in");
    EXPECT_EQ(window._sign_in_button_text->text(), "Sign out");
    window.button_achievements_back();
}

std::vector<nlohmann::json> events(const fs::path& file, const std::string& name) {
    std::vector<nlohmann::json> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["name"] == name) found.push_back(event);
    }
    return found;
}

TEST(CloudCopy, SignedInProgressReachesTheCloudAndComesBackIntoAFreshDataFolder) {
    TemporaryFolder first, second;
    uint64_t first_play_ms = 0;
    {
        GameSession game(first.path(), false);
        sign_in_from_the_menu(game);
        EXPECT_TRUE(engine::log::captured_contains("GoogleGameManager, gamesave_load_from_cloud_after_connection, status: Success, data.Length: 0."));

        game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
        game.settle();
        game.backend().step_seconds(6.0);
        win_running_level(game, game.levels()._levels_01[0].board_data);
        // The frames run faster than the disk here: a write still under way when the level is won
        // leaves the win to the next level's start, which writes it.
        game.settle();
        game.backend().step_seconds(5.5);
        game.settle();
        game.frames(4);
        game.settle();
        ASSERT_EQ(game.levels().level_get_current(), 1);
        ASSERT_TRUE(fs::exists(first.path() / "cloud" / "gamesave_default.bin"));
        // The cloud holds what the won level's write held.
        const auto cloud_tree = save::decode_persistent_data(file_bytes(first.path() / "cloud" / "gamesave_default.bin"));
        ASSERT_TRUE(cloud_tree);
        EXPECT_EQ((*(*cloud_tree->_game_state_save->_save)[0]->_level_scores)[0]->_play_victories, 1u);
        first_play_ms = cloud_played_ms(first.path());
        EXPECT_EQ(first_play_ms, static_cast<uint64_t>(cloud_tree->get_total_play_time().total_milliseconds()));
        EXPECT_GE(first_play_ms, 6000u);
        game.backend().quit();
        game.settle();
    }

    // The analytics files tell of the level: started, then won, to both clients.
    for (const char* file : {"analytics_custom_events.jsonl", "analytics_app_events.jsonl"}) {
        SCOPED_TRACE(file);
        const auto starts = events(first.path() / file, "level_start");
        const auto ends = events(first.path() / file, "level_end");
        ASSERT_FALSE(starts.empty());
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(starts[0]["parameters"][1]["value"], 0);
        EXPECT_EQ(ends[0]["parameters"][1]["value"], 0);
        EXPECT_EQ(ends[0]["parameters"][2]["name"], "is_successful");
        EXPECT_TRUE(ends[0]["parameters"][2]["value"] == true || ends[0]["parameters"][2]["value"] == 1);
        EXPECT_GE(ends[0]["parameters"][3]["value"].get<double>(), 6.0);
        EXPECT_EQ(events(first.path() / file, "window_opened")[0]["parameters"][0]["value"], 8);
    }

    // A second machine: the cloud folder arrives by synchronisation; the player plays a little
    // before signing in.
    fs::copy(first.path() / "cloud", second.path() / "cloud");
    {
        GameSession game(second.path(), false);
        game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
        game.settle();
        game.backend().step_seconds(2.0);
        game.gameplay().from_ui_callback_from_game_to_menu();
        game.components()._ui_controller->windows_transition(UIWindowName::game, UIWindowName::main);
        game.settle();
        ASSERT_GT(game.saved()._persistent_data->get_total_play_time().total_milliseconds(), 1000.0);
        EXPECT_EQ(cloud_played_ms(second.path()), first_play_ms) << "saves before sign-in stay off the cloud";

        engine::log::clear_capture();
        sign_in_from_the_menu(game);
        EXPECT_TRUE(engine::log::captured_contains("verify_and_load_if_longer_play_time, use loaded with longer play time."));
        EXPECT_EQ(game.score(GameMode::OmbrevaneOne, 0)._play_victories, 1u);

        // Playing on writes the adopted progress here and, longer now, to the cloud.
        game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
        game.settle();
        game.backend().step_seconds(3.0);
        game.gameplay().from_ui_callback_restart_level(nullptr);
        game.settle();
        game.frames(4);
        game.settle();
        EXPECT_GT(cloud_played_ms(second.path()), first_play_ms);
        game.backend().quit();
        game.settle();
    }

    GameSession reread(second.path(), false);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 0)._play_victories, 1u);
    EXPECT_GT(reread.saved()._persistent_data->get_total_play_time().total_milliseconds(), static_cast<double>(first_play_ms));
}

void put_file(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whatever stands in the cloud slot, the player signs in and plays. A copy the game cannot read
// holds no progress, whatever its description claims, and a description it cannot read is no
// reason to keep the copy: after the first save the slot holds that save, described by its
// `.json`. A folder in the slot cannot be replaced: one line says so, and the session's saves stay
// off the cloud, leaving the slot as it was.
TEST(CloudCopy, AfterOneSaveTheSlotHoldsThatSaveUnlessAFolderStandsInIt) {
    using test_support::OddFile;
    struct Case {
        const char* name;
        std::function<void(const fs::path& slot)> put;  // over a 99-hour description and bytes that do not decode
        bool is_repaired;
        uint64_t least_played_ms = 0;  // what the slot holds afterwards has played at least this
    };
    const auto odd = [](OddFile kind, const char* file) {
        return [kind, file](const fs::path& slot) { test_support::put_odd_file(kind, slot / file); };
    };
    const auto description = [](std::string text, int bytes_minutes) {
        return [text, bytes_minutes](const fs::path& slot) {
            put_file(slot / "gamesave_default.json", text);
            const std::vector<uint8_t> bytes = test_support::played_save_bytes(static_cast<uint32_t>(bytes_minutes) * 60'000u);
            put_file(slot / "gamesave_default.bin", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        };
    };
    const Case cases[] = {
        {"bytes that do not decode", [](const fs::path&) {}, true},
        {"bytes past the 16 MB bound",
         [](const fs::path& slot) {
             fs::resize_file(slot / "gamesave_default.bin", PersistentDataController::_save_file_size_limit + 1);
         },
         true},
        {"bytes that are a FIFO", odd(OddFile::fifo, "gamesave_default.bin"), true},
        {"bytes that are a link to a device", odd(OddFile::link_to_dev_zero, "gamesave_default.bin"), true},
        {"bytes that are a folder", odd(OddFile::folder, "gamesave_default.bin"), false},
        {"a description that is not JSON", description("{\"played_time_ms\": 3564", 1), true},
        {"a description of the wrong shape", description(R"([{"played_time_ms": 356400000}])", 1), true},
        {"a description past its bound", description(std::string(64 * 1024 + 1, ' ') + "{}", 1), true},
        {"a description that cannot be read beside a longer played copy", description("{", 50), true, 50 * 60'000},
        {"a description that is a FIFO", odd(OddFile::fifo, "gamesave_default.json"), true},
        {"a description that is a folder", odd(OddFile::folder, "gamesave_default.json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Watchdog watchdog(std::string("a cloud slot with ") + c.name);
        TemporaryFolder data;
        const fs::path slot = data.path() / "cloud";
        fs::create_directories(slot);
        put_file(slot / "gamesave_default.bin", "not a save");
        put_file(slot / "gamesave_default.json", R"({"played_time_ms": 356400000, "version": 4})");
        c.put(slot);
        engine::log::clear_capture();
        GameSession game(data.path(), false);
        sign_in_from_the_menu(game, c.is_repaired);
        game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
        game.settle();
        game.frames(4);
        game.settle();

        EXPECT_EQ(game.components()._google_game_manager->is_cloud_copy_read_failed(), !c.is_repaired);
        if (!c.is_repaired) {
            int lines = 0;
            for (const engine::log::Line& line : engine::log::captured())
                lines += line.text.find("is a folder, which a save cannot replace") != std::string::npos;
            EXPECT_EQ(lines, 1);
            EXPECT_TRUE(fs::is_directory(slot / "gamesave_default.bin") || fs::is_directory(slot / "gamesave_default.json"));
            continue;
        }
        if (!fs::is_regular_file(slot / "gamesave_default.bin") || !fs::is_regular_file(slot / "gamesave_default.json")) {
            ADD_FAILURE() << "the slot's files are not files";
            continue;
        }
        const std::vector<uint8_t> cloud = file_bytes(slot / "gamesave_default.bin");
        EXPECT_EQ(cloud, file_bytes(data.path() / "b50ab2be3875eee6"));
        if (!save::is_acceptable_save(cloud)) {
            ADD_FAILURE() << "the slot does not hold a save";
            continue;
        }
        const auto tree = save::decode_persistent_data(cloud);
        EXPECT_EQ(cloud_played_ms(data.path()), static_cast<uint64_t>(tree->get_total_play_time().total_milliseconds()));
        EXPECT_FALSE(engine::log::captured_contains("skipped, the cloud copy has played longer"));
        EXPECT_GE(cloud_played_ms(data.path()), c.least_played_ms);
    }
}

// The achievements window tells what it knows, the sign-in, and nothing of how the cloud requests
// end: a copy that cannot be read shows as a copy that was read, and no wait is left showing.
TEST(CloudCopy, TheAchievementsWindowTellsNothingOfHowTheCloudRequestsEnd) {
    std::vector<std::string> shown;
    for (const bool is_unreadable : {false, true}) {
        SCOPED_TRACE(is_unreadable ? "the bytes are a folder" : "an empty cloud");
        TemporaryFolder data;
        if (is_unreadable) fs::create_directories(data.path() / "cloud" / "gamesave_default.bin");
        GameSession game(data.path(), false);
        game.components()._ui_control_main->button_main_achievements();
        UIControlAchievements& window = achievements_window(game);
        window.button_achievements_sign_in();
        game.backend().step_seconds(1.0);
        game.settle();
        game.frames(2);
        EXPECT_EQ(game.components()._google_game_manager->is_cloud_copy_read_failed(), is_unreadable);
        EXPECT_TRUE(window._sign_in_button->interactable());
        shown.push_back(window._sign_in_status_text->text() + " / " + window._sign_in_message_text->text());
        EXPECT_EQ(shown.back().find("Reading"), std::string::npos) << shown.back();
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], "Signed in / You are signed in to the play services.");
}

}  // namespace
}  // namespace play_test
