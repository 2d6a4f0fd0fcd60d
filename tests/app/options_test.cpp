/*
 * Checks the command-line parser from both sides: accepted arguments give filled options, refused
 * ones give an empty result and a reason in the error string.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Options, ReadsEveryFlag) {
    std::string error;
    auto o = parse_options({"--data-dir", "/tmp/d", "--cache-dir", "/tmp/c", "--window", "720x1280", "--headless",
                            "--frames", "10", "--screenshot", "shot.png"},
                           error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->data_dir, "/tmp/d");
    EXPECT_EQ(o->cache_dir, "/tmp/c");
    EXPECT_EQ(o->window_width, 720);
    EXPECT_EQ(o->window_height, 1280);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 10);
    EXPECT_EQ(o->screenshot, "shot.png");
    EXPECT_FALSE(o->help);

    auto defaults = parse_options({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->window_width, 540);
    EXPECT_EQ(defaults->window_height, 960);
    // The refused list below includes a typed -1, so this default cannot be confused with a count
    // the user gave.
    EXPECT_EQ(defaults->frames, -1);
    EXPECT_TRUE(parse_options({"--help"}, error)->help);

    // A repeated flag adds to the list in the order given instead of replacing the earlier pair.
    auto themes = parse_options({"--theme", "surface=2", "--theme", "tile_shape=0"}, error);
    ASSERT_TRUE(themes) << error;
    EXPECT_EQ(themes->themes, (std::vector<std::pair<std::string, int>>{{"surface", 2}, {"tile_shape", 0}}));
}

TEST(Options, RefusesMalformedValuesWithAReason) {
    // Values such as 540x960x2 and 10frames begin well, so they check that the whole text must be
    // used.
    const std::vector<std::vector<std::string>> bad = {
        {"--window", "540"},        {"--window", "540x"},     {"--window", "0x960"}, {"--window", "540x960x2"},
        {"--frames", "-1"},         {"--frames", "10frames"}, {"--frames"},          {"--data-dir"},
        {"--screenshot", ""},       {"--fullscreen"},         {"--theme", "surface"}, {"--theme", "colour=1"},
        {"--theme", "font=-1"},
    };
    for (const auto& args : bad) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(parse_options(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
