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
#include "tests/support/odd_files.hpp"

namespace play_test {
namespace {

namespace fs = std::filesystem;
using test_support::OddFile;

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
            game.components()._google_game_manager->sign_in();
            game.backend().step_seconds(1.0);
            game.settle();
            game.frames(3);

            game.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
            game.settle();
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

}  // namespace
}  // namespace play_test
