// Start-up of the game, the choice of the last played mode, the cloud relays, the tile sounds and
// the pause and quit handlers.
#include "flow/gameplay_manager.hpp"

#include "board/board_messages.hpp"
#include "engine/camera.hpp"
#include "engine/folders.hpp"
#include "engine/log.hpp"
#include "engine/memory_stream.hpp"
#include "engine/messenger.hpp"
#include "engine/screen.hpp"
#include "flow/components.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/music_controller.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/saved_data_messages.hpp"
#include "services/advertisements_controller.hpp"
#include "services/google_game_manager.hpp"
#include "services/notifications_manager.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_configurations.hpp"

namespace {

// One line per start-up step, so the order can be read back from the log.
void log_step(const char* step) { engine::log::info(std::string("GameplayManager, on_scene_start, ") + step); }

}  // namespace

// The order matters: the levels manager must know the level counts before the saved data loads
// (it sizes each mode's scores by them), and callbacks are set before the services that call them.
void GameplayManager::on_scene_start() {
    Components& c = *_components;

    log_step("detect_screen_limits");
    // Comes before the levels manager's init because it stores the playing area in that manager.
    detect_screen_limits();
    log_step("AudioEffects init");
    c._audio_effects->init();
    log_step("LevelsManager init");
    c._levels_manager->set_callback_level_terminated([this] { callback_level_failed(); });
    c._levels_manager->init();

    _persistent_data_path = (engine::folders::data_folder() / persistent_data_file_name).string();
    // The relays are subscribed before the load, so a save or cloud message published while
    // loading already has its handler.
    subscribe_messages();

    log_step("PersistentDataController load");
    c._persistent_data_controller->init();
    c._persistent_data_controller->load(_persistent_data_path);

    // Needs the loaded data, and replaces the two different defaults of these fields with one
    // mode.
    _game_mode = _game_mode_last = get_last_played_game_mode_from_persistent_data();

    log_step("difficulty");
    // One saved value feeds both the slider and the board, so the two agree from the start.
    const float difficulty = c._persistent_data_controller->get_difficulty();
    c._ui_control_main->slider_main_difficulty_update(difficulty);
    difficulty_change(difficulty);

    log_step("TilesAppearance init");
    c._ui_controller_configurations->configurations_tiles_materials_init(
        c._persistent_data_controller->get_tiles_materials_index());
    c._tiles_appearance->init();

    log_step("UIController init");
    c._ui_controller->init();
    c._game_background_animation_controller->animation_start();
    // The animation hub calls this to move on to the next level. The lambda holds a bare this, so
    // the manager must stay alive for as long as the hub can call it.
    c._animation_hub->set_callback_level_end_start_next([this] { callback_level_end_start_next(); });

    log_step("MusicController init");
    // The volume and the song callback are set before init, so a song started by init would
    // already have the saved volume and be reported to the settings window.
    c._music_controller->volume_set(c._persistent_data_controller->get_music_volume());
    c._music_controller->callback_song_started_set([this](int song_id) { music_callback_play(song_id); });
    c._music_controller->init(true, 0, true, c._persistent_data_controller->get_music_pause());

    log_step("settings");
    // Without a saved week, reminders count as disabled, and the update below still shows that in
    // the settings window.
    const auto week = c._persistent_data_controller->get_notifications();
    _configuration_reminders_enabled = week && week->_is_enabled;
    configuration_reminders_update();
    // The saved data holds pause flags while these members hold enabled flags, hence the negation:
    // a saved pause of true gives enabled false. Each member must be set before its update
    // function, which reads it.
    _configuration_music_enabled = !c._persistent_data_controller->get_music_pause();
    configuration_music_pause_update();
    audio_effects_volume_update(c._persistent_data_controller->get_audio_effects_volume());
    _configuration_sounds_enabled = !c._persistent_data_controller->get_audio_effects_pause();
    configuration_sounds_mute_update();

    log_step("AdvertisementsController initialize");
    c._advertisements_controller->set_callback_advertisement_started([this] { callback_for_advertisement_started(); });
    // The ended callback is where rewards are granted, so it is in place before the advertisements
    // are initialised.
    c._advertisements_controller->set_callback_advertisement_ended([this] { callback_for_advertisement_ended(); });
    c._advertisements_controller->advertisements_initialize();

    log_step("NotificationsManager init");
    // The week is read again after the reminder update has recorded it; with no week, the
    // notifications manager's init is not called here.
    if (const auto reminder_week = c._persistent_data_controller->get_notifications())
        c._notifications_manager->init(*reminder_week);
    log_step("GoogleGameManager init");
    c._google_game_manager->init();

    log_step("tile sounds");
    // Subscribed last, so tile events published during the earlier steps play no sound through
    // these handlers.
    subscribe_message<EventTileTouched>([this](const EventTileTouched&) { on_tile_touched(); });
    subscribe_message<EventTileEndMoving>([this](const EventTileEndMoving&) { on_tile_end_moving(); });
    subscribe_message<EventTileDestroy>([this](const EventTileDestroy&) { on_tile_destroy(); });
    subscribe_message<EventTileRotating>([this](const EventTileRotating&) { on_tile_rotating(); });
}

// The top margin scales with the screen width; the playing area is the screen inside the margins,
// in world units. Nothing reads the area yet.
void GameplayManager::detect_screen_limits() {
    // A reference to the static margins, so the top margin computed here stays in effect after the
    // call.
    ScreenMargins& margins = _available_playing_margins_screen_space;
    const float width = static_cast<float>(engine::screen::width());
    const float height = static_cast<float>(engine::screen::height());
    // Only the width counts: 1080 pixels give a margin of 260, and 1440 give about 346.7. The
    // reference height takes no part.
    margins.top = width / _reference_resolution[0] * 260.0f;
    // Without a main camera the area keeps its previous value, which is all zeros at first, and
    // that value is still passed to the levels manager.
    if (const engine::Camera* camera = _components->_main_camera) {
        // The bottom left and top right corners are converted, with y counted upwards from the
        // bottom edge. On a 1080 by 1920 screen with the other margins at zero, they are (0, 0)
        // and (1080, 1660).
        const engine::Vector3 low = camera->screen_to_world_point({margins.left, margins.bottom, margins.depth});
        const engine::Vector3 high =
            camera->screen_to_world_point({width - margins.right, height - margins.top, margins.depth});
        _available_playing_area_in_world_space = ScreenMargins{high.y, low.y, low.x, high.x, 0.0f};
    }
    _components->_levels_manager->_available_playing_area_in_world_space = _available_playing_area_in_world_space;
}

// Links the saved data and the cloud service through messages: a local save is passed on to the
// cloud, and data arriving from the cloud is passed on as a load request.
void GameplayManager::subscribe_messages() {
    subscribe_message<EventPersistantDataSaving>(
        [this](const EventPersistantDataSaving& message) { on_persistent_data_saving(message); });
    subscribe_message<EventGoogleGame_GameDataFromCloudAfterConnection>(
        [this](const EventGoogleGame_GameDataFromCloudAfterConnection& message) { on_game_data_from_cloud(message); });
}

// The mode whose last played level was started most recently; ties keep the lower mode. A record
// a file left absent counts as never played.
GameMode GameplayManager::get_last_played_game_mode_from_persistent_data() const {
    const auto state = _components->_persistent_data_controller->get_game_state_save();
    // Start dates must be later than this default value to count, so a mode whose date was left at
    // the default is not chosen.
    engine::DateTime latest{};
    int result = 0;
    // With no saved state there is nothing to compare, and the first mode is returned, as it also
    // is when no record below qualifies.
    if (!state || !state->_save) return GameMode::OmbrevaneOne;
    const auto& modes = *state->_save;
    // Bounded by both the number of modes and the saved list, so a shorter list is read only as
    // far as it goes.
    for (int i = 0; i < game_modes_amount && i < static_cast<int>(modes.size()); ++i) {
        const auto& mode = modes[static_cast<size_t>(i)];
        if (!mode || !mode->_level_scores) continue;
        const int id = mode->_last_played_level_id;
        // The id is -1 when nothing was played, and it may exceed a shorter score list; both are
        // skipped before the id is used as an index.
        if (id < 0 || id >= static_cast<int>(mode->_level_scores->size())) continue;
        const auto& score = (*mode->_level_scores)[static_cast<size_t>(id)];
        if (!score || score->_play_attempts == 0 || !score->_last_game) continue;
        // If mode 1 was last started at 10:00 and modes 2 and 3 both at 12:00, mode 2 wins: it
        // beats 10:00, and mode 3 is not strictly later.
        if (score->_last_game->_date_start > latest) {
            result = i;
            latest = score->_last_game->_date_start;
        }
    }
    return static_cast<GameMode>(result);
}

void GameplayManager::on_persistent_data_saving(const EventPersistantDataSaving& message) {
    // The play time and the saved bytes go on unchanged; the manager only turns one message into
    // the other.
    engine::Messenger::default_instance().publish(
        EventGoogleGame_SaveGameDataToCloud{message._total_play_time, message._persistent_data_as_byte_array});
}

void GameplayManager::on_game_data_from_cloud(const EventGoogleGame_GameDataFromCloudAfterConnection& message) {
    // The saved game is wrapped in a stream with shared ownership, so the stream lives as long as
    // the message or a handler holds it. The game_save pointer must not be null, since it is
    // dereferenced here.
    engine::Messenger::default_instance().publish(
        EventPersistantDataLoad(std::make_shared<engine::MemoryStream>(*message.game_save)));
}

void GameplayManager::on_tile_touched() { _components->_audio_effects->play_tile_touched(); }
void GameplayManager::on_tile_end_moving() { _components->_audio_effects->play_tile_released(); }
void GameplayManager::on_tile_destroy() { _components->_audio_effects->play_tile_destroyed(); }
void GameplayManager::on_tile_rotating() { _components->_audio_effects->play_tile_rotating(); }

// Called both when the application is paused and when it resumes.
void GameplayManager::on_application_pause(bool) {
    // The flag is ignored, so both transitions ask for a save. Settings are recorded without
    // writing the file, and this request covers changes still waiting to be written.
    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty{});
}

void GameplayManager::on_application_quit() {
    // The last request for changes that neither a pause nor a closed settings window has saved.
    engine::Messenger::default_instance().publish(EventPersistantDataSaveIfDirty{});
}
