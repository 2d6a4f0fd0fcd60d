// A level's life in LevelsManager: attempts, the seed it gives the board, the time-label routine,
// holds and pauses, and the three mended faults (hints of a won game, an invalid id, an unknown
// scenario).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/play/game_session.hpp"

namespace {

using play_test::GameSession;
using play_test::TemporaryFolder;

// Plays levels through a GameSession kept in a temporary folder and reads the outcome back from
// the level manager, the scores and the mode states. Tests start a level with choose(), which
// sends the window's request without an answer callback and then settles, so pending save writes
// are over before a test acts. Games are ended by the menu request, by a restart or by setting the
// board's solved flag, and the recorded metrics are compared afterwards.
class LevelLifecycle : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // Declared after folder because its constructor needs the path; it is therefore also destroyed
    // before the folder.
    GameSession game{folder.path(), false};
    const GameMode mode = GameMode::OmbrevaneOne;

    void choose(uint32_t level) {
        game.gameplay().from_ui_callback_level_choose(nullptr, mode, level);
        game.settle();
    }
};

// Starting a level counts one attempt. The first move or hint adds the second, and further ones
// add nothing, so three moves still give 2.
TEST_F(LevelLifecycle, ALevelCountsOneAttemptAndASecondAtItsFirstMoveOrHint) {
    struct Case {
        const char* name;
        std::function<void(LevelsManager&)> act;
        uint32_t attempts;
    } cases[] = {
        {"left untouched", [](LevelsManager&) {}, 1},
        {"one move", [](LevelsManager& l) { l.from_item_touched_callback(); }, 2},
        {"three moves", [](LevelsManager& l) { for (int i = 0; i < 3; ++i) l.from_item_touched_callback(); }, 2},
        {"a hint first", [](LevelsManager& l) { l.hint(true); l.from_item_touched_callback(); }, 2},
    };
    // Each case plays a level of its own, 0 to 3, so the attempts of one case cannot add to those
    // of another.
    uint32_t level = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(level);
        c.act(game.levels());
        game.gameplay().from_ui_callback_from_game_to_menu();
        game.settle();
        EXPECT_EQ(game.score(mode, static_cast<int>(level))._play_attempts, c.attempts);
        ++level;
    }
}

// The seed of a level's row looks: level id × 5 + pack × 50021.
TEST_F(LevelLifecycle, EachLevelGivesTheBoardItsOwnSeed) {
    const struct {
        GameMode mode;
        uint32_t level;
        int32_t seed;
    } cases[] = {
        {GameMode::OmbrevaneOne, 4, 20},
        {GameMode::OmbrevaneTwo, 0, 50021},
        {GameMode::OmbrevaneThree, 3, 100057},
        {GameMode::OmbrevaneFive, 7, 200119},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        ASSERT_GT(game.levels().level_get_amount(c.mode), c.level);
        game.gameplay().from_ui_callback_level_choose(nullptr, c.mode, c.level);
        game.settle();
        ASSERT_EQ(game.levels().level_get_current(), static_cast<int>(c.level));
        EXPECT_EQ(game.board()._unique_seed_for_level, c.seed);
    }
}

TEST_F(LevelLifecycle, RestartingTenTimesLeavesOneTimeLabelRoutine) {
    choose(4);
    // Seven frames between restarts let each routine get under way, so one that outlived its
    // restart would show in the count.
    for (int i = 0; i < 10; ++i) {
        game.frames(7);
        game.gameplay().from_ui_callback_restart_level(nullptr);
    }
    game.frames(60);
    EXPECT_EQ(game.levels().time_updaters_running(), 1);
    game.gameplay().from_ui_callback_from_game_to_menu();
    game.frames(60);
    EXPECT_EQ(game.levels().time_updaters_running(), 0);
}

TEST_F(LevelLifecycle, PauseDuringAHoldLeavesThePlayTimeStill) {
    choose(2);
    game.frames(60);
    LevelsManager& levels = game.levels();
    levels.hold_game_for_animation(true);
    // Read directly after the hold with no frame in between, so the later comparison can be exact.
    const engine::TimeSpan held = levels.play_time();
    game.backend().pause();
    game.frames(30);
    game.backend().resume();
    game.frames(30);
    EXPECT_EQ(levels.play_time(), held);  // resuming while held keeps the timer suspended
    levels.unhold_game_for_animation();
    game.frames(30);
    EXPECT_GT(levels.play_time(), held);

    // A pause outside a hold suspends the timer until the resume.
    game.backend().pause();
    // The reading is taken one frame into the pause, and the 60 frames after it must add nothing.
    game.frames(1);
    const engine::TimeSpan paused = levels.play_time();
    game.frames(60);
    EXPECT_EQ(levels.play_time(), paused);
    game.backend().resume();
    game.frames(30);
    EXPECT_GT(levels.play_time(), paused);
}

TEST_F(LevelLifecycle, AWonGameKeepsItsHintsInTheSavedMetrics) {
    choose(1);
    game.levels().hint(true);
    game.levels().hint(true);
    game.frames(2);
    // Setting the flag stands for a played solution; the single frame that follows is enough for
    // the level manager to notice it.
    game.board()._is_valid_solution = true;  // the board reports it solved
    game.frames(1);
    EXPECT_TRUE(game.levels().is_level_completed());
    game.settle();
    const auto& score = game.score(mode, 1);
    EXPECT_EQ(score._play_victories, 1u);
    EXPECT_EQ(score._last_game->_hints_used, 2u);
    // This is the level's first recorded game, so the totals equal the last game: 2 hints in both.
    EXPECT_EQ(score._total_played->_hints_used, 2u);
    // After the celebration the next level runs.
    game.backend().step_seconds(5.5);
    EXPECT_EQ(game.levels().level_get_current(), 2);
}

TEST_F(LevelLifecycle, TheCompletionIsTakenOnceHoweverLongTheFlagStays) {
    choose(3);
    game.board()._is_valid_solution = true;
    // Stepping the manager directly keeps the flag raised for three checks in a row; a completion
    // taken each time would give 3 victories.
    game.levels().on_frame_step();
    game.levels().on_frame_step();
    game.levels().on_frame_step();
    game.settle();
    EXPECT_EQ(game.score(mode, 3)._play_victories, 1u);
}

TEST_F(LevelLifecycle, AnInvalidLevelIdLeavesTheLoadedLevelAndItsModeAlone) {
    choose(3);
    const GameMode other = GameMode::OmbrevaneThree;
    // Ids start at 0, so the amount is the first id past the pack. The other mode is used so that
    // a mode switched before the id is checked would show.
    const int beyond = static_cast<int>(game.levels().level_get_amount(other));
    game.levels().level_create(other, beyond);
    game.levels().level_create(other, -1);
    EXPECT_EQ(game.levels().game_mode_get_current(), mode);
    EXPECT_EQ(game.levels().level_get_current(), 3);
    EXPECT_TRUE(game.levels().is_there_level_loaded());
    game.gameplay().from_ui_callback_from_game_to_menu();
    game.settle();
    // The abandoned game is recorded under the mode it was played in.
    EXPECT_NE(game.score(mode, 3)._last_game->_date_start, engine::DateTime{});
    // The refused mode must stay untouched: no play time, and -1 for no level played.
    EXPECT_EQ(game.mode_state(other)._play_time_in_milliseconds, 0u);
    EXPECT_EQ(game.mode_state(other)._last_played_level_id, -1);
}

TEST_F(LevelLifecycle, AnUnknownScenarioIsLoggedAndTheLevelGoesOn) {
    choose(0);
    engine::log::clear_capture();
    EXPECT_FALSE(game.levels().scenario_load_to_event_loop("no such scenario"));
    EXPECT_TRUE(engine::log::captured_contains(
        engine::log::Level::error, "init_level_scenarios, scenario: \"no such scenario\" does not exist in scenarios."));
    // A refused scenario must leave no events behind for the running level to process.
    EXPECT_TRUE(game.levels().level_event_queue().empty());
    game.frames(10);
    EXPECT_TRUE(game.levels().is_there_level_loaded());
}

}  // namespace
