#pragma once
// The advertising settings, read from the assets (services/advertisements.json):
//   {"game_id_google": "...", "game_id_apple": "...", "test_mode": true,
//    "simulated_loading_seconds": 3.0, "simulated_playing_seconds": 5.0}
// The game identifiers go to the advertising service; the two times are the desktop stand-in's
// (how long a load takes, how long a simulated advertisement plays). A missing key keeps its
// default; a malformed file or value is one error line naming the file and the key, and the
// default stands for it (test mode stays on).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct AdvertisementsSettings {
    std::string game_id_google;
    std::string game_id_apple;
    bool test_mode = true;
    double simulated_loading_seconds = 3.0;
    double simulated_playing_seconds = 5.0;
    std::vector<std::string> errors;
};

AdvertisementsSettings advertisements_settings_load(const std::filesystem::path& file);
AdvertisementsSettings advertisements_settings_parse(std::string_view text, const std::string& name);
