#include "scene/services_scene.hpp"

#include "engine/assets.hpp"
#include "engine/folders.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "flow/components.hpp"
#include "flow/levels_manager.hpp"
#include "services/analytics_file_clients.hpp"
#include "services/analytics_manager.hpp"
#include "services/google_game_manager.hpp"
#include "services/local_play_games.hpp"
#include "services/local_share_sheet.hpp"
#include "services/notifications_manager.hpp"
#include "services/services_settings.hpp"
#include "services/share.hpp"

// The analytics, play-games and notifications managers are dereferenced unchecked, so all three
// must be in the registry before this runs.
ServicesScene build_services_scene(engine::Scene& scene, Components& c, const std::filesystem::path& cloud_folder) {
    const ServicesSettings settings = services_settings_load(engine::assets::path("services/services.json"));
    const std::filesystem::path data = engine::folders::data_folder();
    engine::SceneObject& services = scene.create_object("ServiceStandIns");
    ServicesScene built;

    AnalyticsManager& analytics = *c._analytics_manager;
    analytics._custom_event_client = std::make_shared<CustomEventFileClient>(data / CustomEventFileClient::file_name);
    analytics._app_analytics_client = std::make_shared<AppAnalyticsFileClient>(data / AppAnalyticsFileClient::file_name);
    // The callback captures the pointer's present value, not the registry. A levels manager
    // registered or replaced later would not be seen, and this one must live as long as the
    // callback can be called.
    LevelsManager* levels = c._levels_manager;
    analytics.callback_get_current_level_data = [levels] { return levels->get_current_level_data(); };

    LocalPlayGames& play_games = scene.create_object("LocalPlayGames", &services).add_component<LocalPlayGames>();
    // A folder given by the caller wins; only an empty path falls back to the settings, which get
    // the data folder to work it out.
    play_games._cloud_folder = cloud_folder.empty() ? settings.cloud_folder_in(data) : cloud_folder;
    play_games._sign_in_delay_seconds = settings.sign_in_delay_seconds;
    play_games._sign_in_result = settings.sign_in_result;
    GoogleGameManager& google = *c._google_game_manager;
    google._play_games = &play_games;
    google._persistent_data_controller = c._persistent_data_controller;
    google._leaderboard_id = settings.leaderboard_id;
    built.play_games = &play_games;

    LocalShareSheet& sheet = scene.create_object("LocalShareSheet", &services).add_component<LocalShareSheet>();
    Share& share = scene.create_object("Share", &services).add_component<Share>();
    share.set_components(&c);
    share._share_sheet = &sheet;
    share._subject = settings.share_subject;
    share._text = settings.share_text;
    built.share_sheet = &sheet;
    built.share = &share;

    c._notifications_manager->_app_name_lowercase_underscores = settings.app_name_lowercase_underscores;
    c._notifications_manager->_app_name_uppercase_spaces = settings.app_name_uppercase_spaces;
    return built;
}
