// The operations nothing in the game calls: sign-out, the re-authentication loop, video capture,
// leaderboards, and the saved-game list, selection and dumps. They only log what they get.
#include "engine/handle.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "save/persistent_data_controller.hpp"
#include "services/google_game_manager.hpp"
#include "services/play_games_text.hpp"

namespace {
void log_line(const std::string& text) { engine::log::info("GoogleGameManager, " + text); }
}  // namespace

void GoogleGameManager::sign_out() {
    if (!_play_games->is_authenticated()) {
        log_line("sign_out, no player is signed in.");
        return;
    }
    log_line("sign_out.");
    _play_games->sign_out();
    // Signed out means no more cloud writes, and a new sign-in reads the copy again.
    _is_authenticated = false;
    _is_cloud_copy_handed = false;
    _is_cloud_copy_read_failed = false;
    // Back to empty, as before the first sign-in, so no old status is shown for a signed-out
    // player.
    _last_sign_in_status.reset();
}

// Polls until on_authentication has set _is_authenticated. Each pass waits 5 seconds first, so
// nothing is asked at once, and a refused sign-in is tried again on a later pass. The coroutine
// uses this after each wait, so it must not be resumed once the component is gone.
engine::Routine<> GoogleGameManager::handle_google_service_activation() {
    while (!_is_authenticated) {
        co_await engine::wait_real_seconds(5.0);
        _is_can_continue_to_check_authentication = false;
        if (!_play_games->is_authenticated()) {
            _play_games->authenticate(true, [self = engine::Handle<GoogleGameManager>(this)](SignInStatus status) {
                if (self) self->on_authentication(status);
            });
        }
        // Logged at the end of each pass, not only when the loop is left.
        engine::log::info("handle_google_service_activation LOOP ENDED");
    }
}

void GoogleGameManager::video_check() {
    _play_games->get_video_capabilities([](ResponseStatus status, const VideoCapabilities& c) {
        if (status != ResponseStatus::Success) {
            log_line(std::string("video_check, Error: ") + status_name(status));
            return;
        }
        // All five must hold. If just the microphone is missing, the summary line is followed by
        // five lines, with a false value on IsMicSupported alone.
        if (c.camera_supported && c.mic_supported && c.write_storage_supported && c.capture_mode_file_supported &&
            c.quality_level_sd_supported) {
            log_line("All requested capabilities are present.");
            return;
        }
        log_line("Not all requested capabilities are present!");
        engine::log::info(engine::format_text("capabilities.IsCameraSupported       : {0}", c.camera_supported));
        engine::log::info(engine::format_text("capabilities.IsMicSupported          : {0}", c.mic_supported));
        engine::log::info(engine::format_text("capabilities.IsWriteStorageSupported : {0}", c.write_storage_supported));
        engine::log::info(engine::format_text("SupportsCaptureMode File             : {0}", c.capture_mode_file_supported));
        engine::log::info(engine::format_text("SupportsQualityLevel SD              : {0}", c.quality_level_sd_supported));
    });
}

void GoogleGameManager::video_record() {
    // Missing support ends the call silently. Availability is asked separately, as capture can be
    // supported and still be unavailable at the moment.
    if (!_play_games->is_video_capture_supported()) return;
    // The answer needs the service and not this component, so the bare service pointer is
    // captured; the service must still exist when the answer comes.
    PlayGamesService* service = _play_games;
    service->is_video_capture_available(VideoCaptureMode::File, [service](ResponseStatus status, bool is_available) {
        if (status != ResponseStatus::Success) {
            log_line(std::string("video_record, Error: ") + status_name(status));
        } else if (is_available) {
            service->show_video_capture_overlay();
        } else {
            log_line("video_record, Video capture is unavailable. Is the overlay already open?");
        }
    });
}

void GoogleGameManager::video_get_state() {
    _play_games->get_video_capture_state([](ResponseStatus status, const VideoCaptureState& state) {
        if (status != ResponseStatus::Success) log_line(std::string("video_get_state, Error: ") + status_name(status));
        else if (state.is_capturing)
            log_line(std::string("video_get_state, Currently capturing to ") + status_name(state.capture_mode) + " in " +
                     status_name(state.quality_level));
        else log_line("video_get_state, Not currently capturing.");
    });
}

void GoogleGameManager::leaderboards_all_show_ui() {
    log_line("leaderboards_all_show_ui.");
    _play_games->show_leaderboards_ui();
}

void GoogleGameManager::leaderboards_single_show_ui() {
    log_line("leaderboards_single_show_ui.");
    // The same _leaderboard_id serves here, in leaderboards_add_entry and in leaderboards_load, so
    // it must be set before any of them is called.
    _play_games->show_leaderboard_ui(_leaderboard_id);
}

void GoogleGameManager::leaderboards_add_entry() {
    log_line("leaderboards_add_entry.");
    _play_games->report_score(311, _leaderboard_id, "First level report",
                              [self = engine::Handle<GoogleGameManager>(this)](bool ok) {
                                  if (self) self->leaderboard_added_callback(ok);
                              });
}

void GoogleGameManager::leaderboard_added_callback(bool is_successful) {
    log_line(engine::format_text("leaderboard_added_callback, isSuccessful: {0}.", is_successful));
}

void GoogleGameManager::leaderboards_load() {
    log_line("leaderboards_load.");
    _play_games->load_scores(_leaderboard_id, LeaderboardStart::PlayerCentered, 10, LeaderboardCollection::Social,
                             LeaderboardTimeSpan::AllTime,
                             [self = engine::Handle<GoogleGameManager>(this)](const LeaderboardScoreData& data) {
                                 if (self) self->LoadScoresResults(data);
                             });
}

// Nothing is kept. The approximate count describes the board and scores.size() the rows this
// request brought, so the two can differ widely.
void GoogleGameManager::LoadScoresResults(const LeaderboardScoreData& data) {
    engine::log::info(engine::format_text("Leaderboard data valid: {0}\n approx: {1} have {2}", data.valid,
                                          data.approximate_count, data.scores.size()));
}

// First step of the debugging load: the answer fills _saved_games_metadata_list, which load_first
// reads, so load_first finds nothing until it has arrived.
void GoogleGameManager::game_load() {
    log_line("game_load.");
    _play_games->fetch_all_saved_games(DataSource::ReadCacheOrNetwork,
                                       [self = engine::Handle<GoogleGameManager>(this)](SavedGameRequestStatus status,
                                                                                       std::vector<SavedGame> list) {
                                           if (self) self->game_list_loaded_for_load(status, list);
                                       });
}

void GoogleGameManager::game_list_loaded_for_load(SavedGameRequestStatus status, const std::vector<SavedGame>& list) {
    log_line(engine::format_text("game_list_loaded_for_load, savedGameRequestStatus {0}, savedMetadataList {1}.",
                                 status_name(status), list.size()));
    if (status == SavedGameRequestStatus::Success)
        for (size_t i = 0; i < list.size(); ++i)
            print_saved_game(engine::format_text("game_list_loaded_for_load {0} ", i), list[i]);
    // The list and the flag are set whatever the status, so the flag means that an answer has
    // come, not that it succeeded.
    _saved_games_metadata_list = list;
    _is_saved_games_metadata_list_fetched = true;
}

void GoogleGameManager::load_first() {
    log_line("load_first.");
    // Covers both a call made before game_load has been answered and a first entry that is null.
    if (_saved_games_metadata_list.empty() || !_saved_games_metadata_list.front()) {
        log_line("load_first, the list holds no saved game.");
        return;
    }
    const SavedGame first = _saved_games_metadata_list.front();
    // The data of a saved game can be read only once it is open, so an entry that is still closed
    // takes the extra step below.
    if (first->is_open) {
        LoadGameData(first);
        return;
    }
    // This open has its own handler instead of going through open_primary, so this road neither
    // publishes the bytes nor touches the cloud flags, and it cannot unlock saves.
    _play_games->open_with_automatic_conflict_resolution(
        gamesave_primary_file_name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [self = engine::Handle<GoogleGameManager>(this)](SavedGameRequestStatus status, SavedGame game) {
            if (self) self->OnOpenWithAutomaticConflictResolutionForLoad(status, game);
        });
}

void GoogleGameManager::OnOpenWithAutomaticConflictResolutionForLoad(SavedGameRequestStatus status, SavedGame game) {
    log_line(engine::format_text("OnOpenWithAutomaticConflictResolutionForLoad, status {0}, game {1}.",
                                 status_name(status), saved_game_text(game)));
    if (status != SavedGameRequestStatus::Success || !game) return;
    LoadGameData(game);
    log_line("OnOpenWithAutomaticConflictResolutionForLoad, 2.");
}

// Needs an open, non-null game; load_first and OnOpenWithAutomaticConflictResolutionForLoad check
// for null before they call. print_saved_game accepts null, but the read is given the game as it
// is.
void GoogleGameManager::LoadGameData(SavedGame game) {
    log_line("LoadGameData.");
    print_saved_game("LoadGameData", game);
    _play_games->read_binary_data(game, [self = engine::Handle<GoogleGameManager>(this)](SavedGameRequestStatus status,
                                                                                        std::vector<uint8_t> data) {
        if (self) self->OnSavedGameDataRead(status, data);
    });
}

void GoogleGameManager::OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<uint8_t>& data) {
    log_line(engine::format_text("OnSavedGameDataRead, status {0}, data {1}.", status_name(status), data.size()));
    // Of a 2000-byte copy this logs the full length and the first 512 bytes; a copy of up to 512
    // bytes is printed whole.
    if (status == SavedGameRequestStatus::Success) print_byte_array("OnSavedGameDataRead", &data, 0, 512);
}

// Dumps the current local record over the same range as OnSavedGameDataRead, so the two dumps can
// be set side by side. The controller must already hold its record.
void GoogleGameManager::test_01() {
    if (!_persistent_data_controller) return;
    try {
        const std::vector<uint8_t> bytes = _persistent_data_controller->_persistent_data->convert_persistent_data_to_byte_array();
        print_byte_array("test_01", &bytes, 0, 512);
    } catch (const std::exception& e) {
        engine::log::error(std::string("GoogleGameManager, test_01, exception: ") + e.what());
    }
}

// Calls gamesave_save_to_cloud directly instead of publishing, but the conditions there still
// hold: without a sign-in, or before the hand-over, nothing is sent.
void GoogleGameManager::game_save_debug() {
    log_line("game_save_debug.");
    // Once game_load has been answered, this method only logs and returns.
    if (_is_saved_games_metadata_list_fetched) {
        log_line("game_save_debug, 0.");
        return;
    }
    if (!_persistent_data_controller) return;
    log_line("game_save_debug, 1.");
    try {
        const auto& data = *_persistent_data_controller->_persistent_data;
        // The bytes are made fresh and owned by the shared pointer; the request is copied into the
        // payload, which keeps them alive after this method returns.
        gamesave_save_to_cloud(EventGoogleGame_SaveGameDataToCloud(
            data.get_total_play_time(), std::make_shared<const std::vector<uint8_t>>(data.convert_persistent_data_to_byte_array())));
    } catch (const std::exception& e) {
        engine::log::error(std::string("GoogleGameManager, game_save_debug, exception: ") + e.what());
    }
}

// The choice ends in the log: nothing is opened or read from the selected game.
void GoogleGameManager::game_save_ui() {
    log_line("game_save_ui.");
    _play_games->show_select_saved_game_ui("Select saved game", 10, true, true,
                                           [self = engine::Handle<GoogleGameManager>(this)](SelectUIStatus status,
                                                                                           SavedGame game) {
                                               if (self) self->OnSavedGameSelected(status, game);
                                           });
}

void GoogleGameManager::OnSavedGameSelected(SelectUIStatus status, SavedGame game) {
    log_line(engine::format_text("OnSavedGameSelected, status {0}.", status_name(status)));
    print_saved_game("OnSavedGameSelected", game);
}
