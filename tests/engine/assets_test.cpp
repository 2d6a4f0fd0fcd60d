/*
 * Checks where the assets folder is looked for: an explicit setting wins, then
 * OMBREVANE_ASSETS_DIR if that folder exists, then the source tree. The choice is process-wide
 * state, so the variable is changed first and the setting cleared after it, which forces a new
 * lookup.
 */
#include "engine/assets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include "tests/support/unique_temp.hpp"

namespace engine {
namespace {

TEST(Assets, SettingThenEnvironmentThenNextToTheProgramOrTheSourceTree) {
    const auto dir = test_support::unique_temp_path("ombrevane_assets_env");
    std::filesystem::create_directories(dir);
    assets::set_folder("/somewhere/set");
    EXPECT_EQ(assets::folder(), "/somewhere/set");
    EXPECT_EQ(assets::path("fonts/a.ttf"), "/somewhere/set/fonts/a.ttf");

    setenv("OMBREVANE_ASSETS_DIR", dir.c_str(), 1);
    assets::set_folder({});  // look again
    EXPECT_EQ(assets::folder(), dir);

    setenv("OMBREVANE_ASSETS_DIR", "/no/such/folder", 1);
    assets::set_folder({});
    // The test program lives in the build tree: the source tree's assets are found.
    EXPECT_EQ(assets::folder(), std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    EXPECT_TRUE(std::filesystem::exists(assets::path("fonts/DejaVuSans.ttf")));
    // Unset so that later lookups in this process do not see it.
    unsetenv("OMBREVANE_ASSETS_DIR");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
