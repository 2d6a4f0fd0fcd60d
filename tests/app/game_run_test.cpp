// The executable's run of the game in the window (dummy video driver): it opens on the main menu,
// with no level started, and writes the save file in the data folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
