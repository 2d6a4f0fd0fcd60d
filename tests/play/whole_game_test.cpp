// The whole game on the headless back end: start-up on a fresh data folder, a level won by pressing
// tiles, the next level, a restart, quitting, and a second run of the executable on the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "level_winner.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/recorded_events.hpp"
#include "ui/ui_controller_game.hpp"

namespace play_test {
namespace {

// Index of the first captured line containing the fragment at or after `from`, or -1.
int line_index(const std::vector<engine::log::Line>& lines, const std::string& fragment, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].text.find(fragment) != std::string::npos) return i;
    return -1;
}

void expect_start_up_in_order(const std::vector<engine::log::Line>& lines) {
    const char* steps[] = {"detect_screen_limits", "AudioEffects init", "LevelsManager init", "PersistentDataController load",
                           "difficulty", "TilesAppearance init", "UIController init", "MusicController init",
                           "settings", "AdvertisementsController initialize", "NotificationsManager init",
                           "GoogleGameManager init", "tile sounds"};
    int at = 0;
    std::vector<int> found;
    for (const char* step : steps) {
        at = line_index(lines, std::string("GameplayManager, on_scene_start, ") + step, at);
        ASSERT_GE(at, 0) << "start-up step missing or out of order: " << step;
        found.push_back(at);
    }
    // The first level is built once start-up is over.
    EXPECT_GT(line_index(lines, "board_create, vertical"), found.back());
}

TEST(WholeGame, PlaysWinsRestartsAndKeepsProgressAcrossRuns) {
    TemporaryFolder folder;
    uint32_t mode_play_time = 0;
    {
        engine::log::clear_capture();
        GameSession game(folder.path());
        expect_start_up_in_order(engine::log::captured());
        // The level counts were known when the saved data loaded: each mode's scores are sized by them.
        for (int mode = 0; mode < game_modes_amount; ++mode) {
            ASSERT_GT(game.levels().level_get_amount(static_cast<GameMode>(mode)), 0u);
            EXPECT_EQ(game.mode_state(static_cast<GameMode>(mode))._levels_amount,
                      game.levels().level_get_amount(static_cast<GameMode>(mode)));
        }

        // A fresh folder resumes pack one at its first level.
        ASSERT_EQ(game.gameplay().game_mode_get_current(), GameMode::OmbrevaneOne);
        ASSERT_EQ(game.levels().level_get_current(), 0);
        game.frames(60);
        win_running_level(game, game.levels()._levels_01[0].board_data);

        // The next level follows the five-second celebration.
        game.backend().step_seconds(5.5);
        game.settle();
        EXPECT_EQ(game.levels().level_get_current(), 1);
        EXPECT_FALSE(game.levels().is_level_completed());
        EXPECT_EQ(game.score(GameMode::OmbrevaneOne, 0)._play_victories, 1u);
        EXPECT_EQ(game.score(GameMode::OmbrevaneOne, 0)._play_attempts, 2u);  // created, then moved
        EXPECT_GT(game.score(GameMode::OmbrevaneOne, 0)._last_game->_play_time_in_milliseconds, 0u);

        // A restart records the abandoned game as not won and plays the same level again.
        game.frames(120);
        game.gameplay().from_ui_callback_restart_level(nullptr);
        game.settle();
        EXPECT_EQ(game.levels().level_get_current(), 1);
        const auto& restarted = game.score(GameMode::OmbrevaneOne, 1);
        EXPECT_EQ(restarted._play_victories, 0u);
        EXPECT_EQ(restarted._play_attempts, 2u);
        EXPECT_GE(restarted._last_game->_play_time_in_milliseconds, 2000u);

        game.backend().quit();
        game.settle();
        mode_play_time = game.mode_state(GameMode::OmbrevaneOne)._play_time_in_milliseconds;
        EXPECT_GT(mode_play_time, 2000u);
    }

    // A second run of the executable opens on the main menu and quits: it plays nothing, so the
    // progress is as the first run left it.
    const std::string command = std::string("\"") + OMBREVANE_EXECUTABLE + "\" --headless --frames 30 --data-dir \"" +
                                folder.path().string() + "\" --cache-dir \"" + (folder.path() / "cache").string() +
                                "\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    GameSession reread(folder.path(), false);
    auto& mode = reread.mode_state(GameMode::OmbrevaneOne);
    EXPECT_EQ(mode._last_played_level_id, 1);
    EXPECT_EQ(mode._last_won_level_id, 0);
    EXPECT_EQ(mode._play_time_in_milliseconds, mode_play_time);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 0)._play_attempts, 2u);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 0)._play_victories, 1u);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 1)._play_attempts, 2u);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 1)._play_victories, 0u);
    EXPECT_EQ(reread.gameplay().game_mode_get_current(), GameMode::OmbrevaneOne);
    // The menu's first pack button resumes the unfinished level: one more attempt.
    reread.components()._ui_control_main->button_main_select_level_for_dorrimac(0);
    reread.settle();
    EXPECT_EQ(reread.levels().level_get_current(), 1);
    EXPECT_EQ(reread.score(GameMode::OmbrevaneOne, 1)._play_attempts, 3u);
}

// A won level is recorded when it is won, and only then: the next level's start, which unloads
// it, adds nothing to its totals or to the pack's play time (which decides the cloud copy), and
// "level_end" tells of it once, with that game's moves and hint.
TEST(WholeGame, AWonLevelIsRecordedAndReportedOnceWithItsMovesAndHint) {
    TemporaryFolder folder;
    const auto recorded = std::make_shared<test_support::RecordedEvents>();
    GameSession game(folder.path(), true, engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::utc),
                     [&](GameScene& scene) { scene.components()._analytics_manager->_custom_event_client = recorded; });
    constexpr GameMode mode = GameMode::OmbrevaneOne;
    ASSERT_EQ(game.levels().level_get_current(), 0);
    game.frames(60);
    // A pack's first level gives the hint at once.
    game.components()._ui_controller_game->_game_hint_button->press();
    game.frames(2);
    ASSERT_EQ(game.levels().level_hints_counter(), 1u);
    win_running_level(game, game.levels()._levels_01[0].board_data);
    game.backend().step_seconds(5.5);
    game.settle();
    ASSERT_EQ(game.levels().level_get_current(), 1);

    const auto& score = game.score(mode, 0);
    const auto& won = *score._last_game;
    EXPECT_EQ(score._play_victories, 1u);
    EXPECT_GT(won._touches_amount, 0u);
    EXPECT_EQ(won._hints_used, 1u);
    EXPECT_EQ(score._total_played->_play_time_in_milliseconds, won._play_time_in_milliseconds);
    EXPECT_EQ(score._total_played->_touches_amount, won._touches_amount);
    EXPECT_EQ(score._total_played->_hints_used, 1u);
    EXPECT_EQ(game.mode_state(mode)._play_time_in_milliseconds, won._play_time_in_milliseconds);

    const auto ends = recorded->named("level_end");
    ASSERT_EQ(ends.size(), 1u);
    const std::vector<CustomEventParameter> expected = {
        {"game_mode", 0u},
        {"level_number", 0},
        {"is_successful", true},
        {"time_played", static_cast<float>(won._play_time_in_milliseconds) / 1000.0f},
        {"touches", won._touches_amount},
        {"hints_used", 1u}};
    EXPECT_EQ(ends[0], expected);
}

}  // namespace
}  // namespace play_test
