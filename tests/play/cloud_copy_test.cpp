// The whole game with the desktop play services: the player signs in from the achievements window,
// a won level reaches the cloud folder, and a fresh data folder that shares that folder signs in
// and takes the longer played progress; the analytics files record the played level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "level_winner.hpp"
#include "save/persistent_data_encoding.hpp"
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

uint64_t cloud_played_ms(const fs::path& data) {
    const std::vector<uint8_t> text = file_bytes(data / "cloud" / "gamesave_default.json");
    return nlohmann::json::parse(text.begin(), text.end())["played_time_ms"].get<uint64_t>();
}

UIControlAchievements& achievements_window(GameSession& game) {
    return *game.components()._ui_controller->_window_achievements->get_component<UIControlAchievements>();
}

// From the main menu: the achievements button, the sign-in button, and back once signed in.
void sign_in_from_the_menu(GameSession& game) {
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
    ASSERT_TRUE(game.components()._google_game_manager->is_cloud_copy_handed());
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

// A cloud copy the game cannot read holds no progress, whatever its description claims: the first
// save after signing in replaces it, with that save's play time.
TEST(CloudCopy, AnUnreadableCopyThatClaimsLongPlayIsRepairedByTheNextSave) {
    TemporaryFolder data;
    fs::create_directories(data.path() / "cloud");
    std::ofstream(data.path() / "cloud" / "gamesave_default.bin", std::ios::binary) << "not a save";
    std::ofstream(data.path() / "cloud" / "gamesave_default.json") << R"({"played_time_ms": 356400000, "version": 4})";
    GameSession game(data.path(), false);
    sign_in_from_the_menu(game);
    EXPECT_TRUE(engine::log::captured_contains("verify_and_load_if_longer_play_time, keep current because loaded blank."));

    game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
    game.settle();
    game.frames(4);
    game.settle();
    const std::vector<uint8_t> cloud = file_bytes(data.path() / "cloud" / "gamesave_default.bin");
    EXPECT_EQ(cloud, file_bytes(data.path() / "b50ab2be3875eee6"));
    ASSERT_TRUE(save::is_acceptable_save(cloud));
    EXPECT_EQ(cloud_played_ms(data.path()),
              static_cast<uint64_t>(save::decode_persistent_data(cloud)->get_total_play_time().total_milliseconds()));
    EXPECT_FALSE(engine::log::captured_contains("skipped, the cloud copy has played longer"));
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
