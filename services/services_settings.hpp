#pragma once
// The platform services' settings, read from the assets (services/services.json):
//   {"play_services": {"leaderboard_id": "...", "cloud_folder": "cloud",
//                      "sign_in_delay_seconds": 0.6, "sign_in_result": "Success"},
//    "share": {"subject": "...", "text": "..."},
//    "application": {"name_lowercase_underscores": "...", "name_uppercase_spaces": "..."}}
// "cloud_folder" is the desktop cloud's folder: relative paths are under the data folder (point it
// at a synchronised folder to carry progress between machines). "sign_in_result" scripts the
// desktop sign-in: "Success", "Canceled" or "InternalError". A missing or malformed value is one
// error line naming the file and the key, and keeps its default.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/play_games_service.hpp"

struct ServicesSettings {
    std::string leaderboard_id;
    std::filesystem::path cloud_folder = "cloud";
    double sign_in_delay_seconds = 0.6;
    SignInStatus sign_in_result = SignInStatus::Success;
    std::string share_subject;
    std::string share_text;
    std::string app_name_lowercase_underscores;
    std::string app_name_uppercase_spaces;
    std::vector<std::string> errors;

    // The cloud folder as the stand-in uses it.
    std::filesystem::path cloud_folder_in(const std::filesystem::path& data_folder) const;
};

ServicesSettings services_settings_load(const std::filesystem::path& file);
ServicesSettings services_settings_parse(std::string_view text, const std::string& name);
