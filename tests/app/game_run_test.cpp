// The executable's run of the game in the window (dummy video driver): it opens on the main menu,
// with no level started, and writes the save file in the data folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "tests/support/game_folders.hpp"

namespace {

TEST(GameRun, TheWindowOpensOnTheMainMenuAndTheSaveFileIsWritten) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    const test_support::GameFolders folders("ombrevane_game_run");
    AppOptions options;
    options.data_dir = folders.data();
    options.cache_dir = folders.cache();
    options.frames = 5;
    options.screenshot = folders.path() / "shot.png";
    engine::log::clear_capture();
    ASSERT_EQ(run_game(options), 0);
    EXPECT_TRUE(engine::log::captured_contains("GameplayManager, on_scene_start, UIController init"));
    EXPECT_FALSE(engine::log::captured_contains("board_create, vertical"));
    EXPECT_TRUE(std::filesystem::exists(options.data_dir / "b50ab2be3875eee6"));
    SDL_Surface* shot = IMG_Load(options.screenshot.string().c_str());
    EXPECT_NE(shot, nullptr);
    if (shot) SDL_FreeSurface(shot);
}

// The closing line tells the frames run (what --frames counts) from the frames drawn: the sample
// board is still after its first frame, so most frames run draw nothing.
TEST(GameRun, TheClosingLineCountsTheFramesRunAndTheFramesDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    const auto dir = test_support::unique_temp_folder("ombrevane_frames_line");
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        AppOptions options;
        options.data_dir = dir / "data";
        options.cache_dir = dir / "cache";
        options.board_demo = true;
        options.headless = headless;
        options.frames = 30;
        engine::log::clear_capture();
        ASSERT_EQ(run_game(options), 0);
        const std::regex closing(R"(^ombrevane, (headless run )?done after (\d+) frames, (\d+) drawn$)");
        std::smatch found;
        std::string line;
        for (const auto& captured : engine::log::captured())
            if (std::regex_match(captured.text, found, closing)) line = captured.text;
        ASSERT_TRUE(std::regex_match(line, found, closing)) << "no closing line";
        EXPECT_EQ(std::stoi(found[2]), 30);
        const int drawn = std::stoi(found[3]);
        EXPECT_GE(drawn, 1);
        EXPECT_LT(drawn, 30);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
