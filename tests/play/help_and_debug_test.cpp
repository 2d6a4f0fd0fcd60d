// The help window and the debug panel on the whole game: the in-game "?" opens help over the game,
// OK hides it, the panel's toggle, and the diagnostics its buttons start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_game.hpp"
#include "ui/ui_controller_help.hpp"

namespace play_test {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees the window state or saved data of
// another. The captured log is not part of the fixture, which is why the tests that count or rule
// out log lines clear it first.
class HelpAndDebug : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<GameSession>(folder.path()); }
    void TearDown() override { game.reset(); }

    UIControllerHelp& help() { return *game->components()._ui_controller_help; }
    engine::SceneObject& help_window() { return *help()._help_window; }
    // The path starts at the help window, not at the scene root.
    engine::Button& help_button(const char* path) {
        engine::SceneObject* object = help_window().find_child(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->get_component<engine::Button>();
    }
    bool logged(std::string_view fragment) { return engine::log::captured_contains(fragment); }

    // Declared before the game, so it is destroyed after the game that was built on its path.
    TemporaryFolder folder;
    std::unique_ptr<GameSession> game;
};

TEST_F(HelpAndDebug, TheInGameHelpButtonOpensHelpOverTheGameAndOkHidesIt) {
    UIControllerGame& window = *game->components()._ui_controller_game;
    ASSERT_TRUE(window._game_help->object().active_in_hierarchy()) << "the help button is shown in a level";
    EXPECT_FALSE(help_window().active_self());
    window._game_help->press();
    game->frames(1);
    EXPECT_TRUE(help_window().active_self());
    EXPECT_TRUE(game->components()._ui_controller->_window_game->active_self()) << "the game stays open under help";
    // No frame runs between this press and the check, so the window has to be hidden within the
    // press itself.
    help_button("HelpPanel/Ok").press();
    EXPECT_FALSE(help_window().active_self());
    // Opened from code, OK hides it just the same.
    help().show_help_window();
    help_button("HelpPanel/Ok").press();
    EXPECT_FALSE(help_window().active_self());
}

TEST_F(HelpAndDebug, TheDebugToggleShowsAndHidesThePanel) {
    help().show_help_window();
    engine::SceneObject* panel = help_window().find_child("DebugPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->active_self());
    // The panel starts hidden, so the first and third presses show it and the second hides it.
    for (bool shown : {true, false, true}) {
        help_button("HelpPanel/DebugToggle").press();
        EXPECT_EQ(panel->active_self(), shown);
    }
}

TEST_F(HelpAndDebug, TheShuffleTestMeasuresStepCountsFourFramesEach) {
    engine::log::clear_capture();
    help().show_help_window();
    help_button("HelpPanel/DebugToggle").press();
    help_button("DebugPanel/TestShuffling").press();
    EXPECT_TRUE(logged("debug_from_ui_test_shuffling"));
    EXPECT_TRUE(logged("coroutine_test_shuffling STARTED"));
    EXPECT_FALSE(logged("board_size_horizontal: ")) << "the board is read after one frame";
    game->frames(1);
    EXPECT_TRUE(logged("board_size_horizontal: "));
    EXPECT_TRUE(logged("board_size_vertical  : "));
    // Counted from the press, the board sizes are logged by frame 1, no result exists at frame 4,
    // and the one for 2500 is there at frame 5.
    game->frames(3);
    EXPECT_FALSE(logged("S[2500]"));
    game->frames(1);
    EXPECT_TRUE(logged("BI:2 S[2500] NA["));
    EXPECT_TRUE(logged("] MA["));
    EXPECT_FALSE(logged("S[2520]"));

    // Fifty step counts, 2500 to 3480 by 20, four frames each; then the routine ends.
    game->frames(4 * 49 + 8);
    // Result i is due at frame 5 + 4 * i, so the last, i = 49, comes at frame 201. The run above
    // stops at frame 209, which leaves eight frames for the ENDED line.
    std::vector<std::string> results;
    bool ended = false;
    for (const auto& line : engine::log::captured()) {
        if (line.text.rfind("BI:2 S[", 0) == 0) {
            // The log is read in order, so a result that follows the ENDED line fails here.
            EXPECT_FALSE(ended) << line.text;
            // Keeps the text up to the first bracket, such as "BI:2 S[2500]", and drops the
            // measured values after it.
            results.push_back(line.text.substr(0, line.text.find(']') + 1));
        }
        ended = ended || line.text == "coroutine_test_shuffling ENDED";
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(results.size(), 50u);
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], "BI:2 S[" + std::to_string(2500 + 20 * i) + "]");
}

TEST_F(HelpAndDebug, NetworkInfoLogsTheHardwareAddressesInOneLine) {
    engine::log::clear_capture();
    help().show_help_window();
    help_button("HelpPanel/DebugToggle").press();
    help_button("DebugPanel/NetworkInterfaces").press();
    int lines = 0;
    for (const auto& line : engine::log::captured()) {
        // A prefix test: rfind from position 0 can match at the start alone. The prefix is ten
        // characters long, hence the substr(10) below.
        if (line.text.rfind("MAC INFO: ", 0) != 0) continue;
        ++lines;
        // Two upper-case hexadecimal digits per byte, joined by "-", and two line feeds each.
        for (char c : line.text.substr(10)) EXPECT_TRUE(std::isxdigit(c) ? !std::islower(c) : c == '-' || c == '\n');
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace play_test
