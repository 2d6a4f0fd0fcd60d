// The whole game with something that is not a regular file where one of its files in the data
// folder goes: it starts, signs in, plays, saves and quits as usual, and only the feature of that
// file is off, with a line in the log saying so. (The cloud slot is repaired instead: the cloud
// copy's tests.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game_session.hpp"
#include "save/persistent_data_encoding.hpp"
#include "services/google_game_manager.hpp"
#include "services/share.hpp"
#include "tests/support/odd_files.hpp"

namespace play_test {
namespace {

namespace fs = std::filesystem;
using test_support::OddFile;

// Signs in (the cloud copy is read), then starts the first pack's level (the save and its cloud
// copy are written).
void sign_in_and_start_a_level(GameSession& game) {
    game.components()._google_game_manager->sign_in();
    game.backend().step_seconds(1.0);
    game.settle();
    game.frames(3);
    game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
    game.settle();
}

TEST(OddDataFiles, TheGamePlaysSavesAndQuitsWhateverStandsInAFilesPlace) {
    struct Place {
        const char* file;
        const char* logged;  // the line that says the feature is off
    } places[] = {
        {"reminders.json", "; reminders are not kept in a file for this session."},
        {"analytics_app_events.jsonl", "; its events are dropped for this session."},
        {"analytics_custom_events.jsonl", "; its events are dropped for this session."},
    };
    for (const Place& place : places) {
        for (const OddFile kind : test_support::all_odd_files) {
            SCOPED_TRACE(std::string(place.file) + " is " + test_support::odd_file_name(kind));
            test_support::Watchdog watchdog(std::string("the game with ") + place.file + " as " +
                                            test_support::odd_file_name(kind));
            TemporaryFolder data;
            test_support::put_odd_file(kind, data.path() / place.file);
            engine::log::clear_capture();
            GameSession game(data.path(), false);
            sign_in_and_start_a_level(game);
            EXPECT_TRUE(engine::log::captured_contains(place.logged));
            // The level's start is in the save file.
            std::ifstream in(data.path() / "b50ab2be3875eee6", std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ASSERT_TRUE(save::is_acceptable_save(bytes));
            const auto tree = save::decode_persistent_data(bytes);
            const int level = game.levels().level_get_current();
            EXPECT_EQ((*(*tree->_game_state_save->_save)[0]->_level_scores)[static_cast<size_t>(level)]->_play_attempts, 1u);
            EXPECT_FALSE(fs::is_regular_file(data.path() / place.file)) << "left as it was";

            game.backend().quit();
            game.settle();
        }
    }
}

// A folder where a file is first written before it replaces the real one: the game says once what is
// in the way, leaves the folder and all in it alone, and still writes the file, beside it.
TEST(OddDataFiles, AFolderAtATemporaryNameIsToldOnceAndTheFileStillLands) {
    const char* const places[] = {
        "b50ab2be3875eee6",
        "cloud/gamesave_default.bin",
        "cloud/gamesave_default.json",
        "reminders.json",
        "cache/shared img.png",
    };
    for (const char* place : places) {
        SCOPED_TRACE(place);
        TemporaryFolder data;
        const fs::path file = data.path() / place;
        const fs::path in_the_way = file.string() + ".writing";
        fs::create_directories(in_the_way);
        std::ofstream(in_the_way / "keep") << "not the game's";
        engine::log::clear_capture();
        {
            GameSession game(data.path(), false);
            sign_in_and_start_a_level(game);
            game.services().share->share_picture();
            game.frames(3);
            game.settle();
            game.backend().quit();
            game.settle();
        }
        EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) > 0) << "the file is written";
        std::ifstream kept(in_the_way / "keep");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not the game's") << "left as it was";
        int told = 0;
        for (const engine::log::Line& line : engine::log::captured())
            if (line.text.find("A folder stands at " + in_the_way.string() + ",") != std::string::npos) ++told;
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(engine::log::captured_contains(engine::log::Level::error, ".writing")) << "no write failed";
    }
}

}  // namespace
}  // namespace play_test
