#pragma once
// The executable's command line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    std::filesystem::path data_dir;    // empty: the default data folder
    std::filesystem::path cache_dir;   // empty: the default cache folder
    std::filesystem::path cloud_dir;   // empty: the settings' cloud folder (under the data folder)
    std::filesystem::path screenshot;  // empty: none
    int window_width = 540;
    int window_height = 960;
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    bool help = false;
    bool board_demo = false;  // a sample board to play instead of the engine demo
    // Scripted clicks for looking at windows off-screen: at frame `frame`, a press and (one frame
    // later) a release at (x, y) in window points.
    struct Click {
        int frame = 0;
        int x = 0, y = 0;
    };
    std::vector<Click> clicks;
};

// The options, or nothing with the reason in error.
std::optional<AppOptions> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage_text();
