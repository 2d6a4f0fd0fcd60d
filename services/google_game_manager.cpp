// The road of the cloud copy: start-up, sign-in, the read after sign-in and the writes after saves.
#include "services/google_game_manager.hpp"

#include <stdexcept>

#include "engine/clock.hpp"
#include "engine/handle.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/text_format.hpp"
#include "services/play_games_text.hpp"

namespace {
void log_line(const std::string& text) { engine::log::info("GoogleGameManager, " + text); }
}  // namespace

EventGoogleGame_SaveGameDataToCloud::EventGoogleGame_SaveGameDataToCloud(
    engine::TimeSpan total_play_time_, std::shared_ptr<const std::vector<uint8_t>> gameSave)
    : total_play_time(total_play_time_), game_save(std::move(gameSave)) {
    // The parameter is empty after the move, so the member is tested. This check lets the save
    // handler dereference game_save without one of its own.
    if (!game_save) throw std::invalid_argument("value cannot be null: gameSave");
}

EventGoogleGame_GameDataFromCloudAfterConnection::EventGoogleGame_GameDataFromCloudAfterConnection(
    std::shared_ptr<const std::vector<uint8_t>> gameSave)
    : game_save(std::move(gameSave)) {
    if (!game_save) throw std::invalid_argument("value cannot be null: gameSave");
}

// Needs _play_games to be set. The player is not signed in here; a save published before a sign-in
// has succeeded reaches gamesave_save_to_cloud and is ignored there.
void GoogleGameManager::init() {
    subscribe_message<EventGoogleGame_SaveGameDataToCloud>(
        [this](const EventGoogleGame_SaveGameDataToCloud& request) { gamesave_save_to_cloud(request); });
    const PlayGamesConfiguration configuration =
        PlayGamesConfigurationBuilder().enable_saved_games().request_server_auth_code(false).build();
    log_line("init: 1.");
    _play_games->initialize(configuration);
    log_line("init: 2.");
    _play_games->set_debug_log(true);
    log_line("init: 3.");
    _play_games->activate();
    log_line("init: 4.");
}

void GoogleGameManager::sign_in() {
    // Asks the service rather than _is_authenticated. A player who is already signed in gets no
    // second authentication, and so no new read of the cloud copy.
    if (_play_games->is_authenticated()) {
        log_line("sign_in, the player is already signed in.");
        return;
    }
    log_line("sign_in.");
    // Set before the call, so an answer that comes at once can clear it; the other way round the
    // window would show a sign-in that never ends.
    _is_signing_in = true;
    // The answer may come after this component is gone; the handle then tests false and the answer
    // is dropped. The other callbacks that use the component do likewise.
    _play_games->authenticate(true, [self = engine::Handle<GoogleGameManager>(this)](SignInStatus status) {
        if (self) self->on_authentication(status);
    });
}

// Receives the answers of both sign_in and the loop in handle_google_service_activation. Success
// starts the chain of open, read and hand-over that unlocks cloud saves; any other status is only
// recorded, with the cloud flags left as they were.
void GoogleGameManager::on_authentication(SignInStatus status) {
    log_line(engine::format_text("on_authentication, status: {0}.", status_name(status)));
    _is_signing_in = false;
    _last_sign_in_status = status;
    if (status == SignInStatus::Success) {
        _is_authenticated = true;
        // Saves wait for this sign-in's read of the cloud copy.
        _is_cloud_copy_handed = false;
        _is_cloud_copy_read_failed = false;
        if (!_is_got_stats) {
            _play_games->load_local_player_stats(
                [self = engine::Handle<GoogleGameManager>(this)](CommonStatusCode code, const PlayerStats& stats) {
                    if (self) self->on_player_stats(code, stats);
                });
        }
        open_primary(true);
    }
    _is_can_continue_to_check_authentication = true;
}

void GoogleGameManager::on_player_stats(CommonStatusCode status, const PlayerStats& stats) {
    // Set before the status is looked at: one answer, good or bad, is enough, and later sign-ins
    // do not ask again.
    _is_got_stats = true;
    log_line(engine::format_text("on_player_stats, status code: {0}.", status_name(status)));
    if (status != CommonStatusCode::Success && status != CommonStatusCode::SuccessCached) return;
    log_line(engine::format_text("on_player_stats, player id: {0}, name: {1}.", stats.player_id, stats.player_name));
    log_line(engine::format_text("on_player_stats, state: {0}.", stats.state));
    for (const PlayerStatistic& statistic : stats.statistics)
        log_line(engine::format_text("on_player_stats, {0}: {1}, present: {2}.", statistic.name, statistic.value,
                                     statistic.is_present));
}

// Opens the same file for both directions; for_load travels in the callback and picks the handler.
// Where copies conflict the longest play time wins, so the time stored with each commit matters.
void GoogleGameManager::open_primary(bool for_load) {
    auto self = engine::Handle<GoogleGameManager>(this);
    _play_games->open_with_automatic_conflict_resolution(
        gamesave_primary_file_name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
        [self, for_load](SavedGameRequestStatus status, SavedGame game) {
            if (!self) return;
            if (for_load) self->on_gamesave_open_with_automatic_conflict_resolution_for_load(status, game);
            else self->on_gamesave_open_with_automatic_conflict_resolution_for_save(status, game);
        });
}

void GoogleGameManager::on_gamesave_open_with_automatic_conflict_resolution_for_load(SavedGameRequestStatus status,
                                                                                      SavedGame game) {
    const char* tag = "on_gamesave_open_with_automatic_conflict_resolution_for_load";
    log_line(engine::format_text("{0}, status {1}, game {2}.", tag, status_name(status), saved_game_text(game)));
    // A failure ends the chain with _is_cloud_copy_handed still false, as on_authentication left
    // it, so gamesave_save_to_cloud keeps dropping saves instead of replacing a copy that was not
    // read.
    if (status != SavedGameRequestStatus::Success || !game) {
        log_line(engine::format_text("{0}, the cloud copy was not read, saves stay off the cloud until the next sign-in.", tag));
        _is_cloud_copy_read_failed = true;
        return;
    }
    log_line(engine::format_text("{0}, 1.", tag));
    print_saved_game(tag, game);
    _play_games->read_binary_data(game, [self = engine::Handle<GoogleGameManager>(this)](SavedGameRequestStatus s,
                                                                                        std::vector<uint8_t> data) {
        if (self) self->gamesave_load_from_cloud_after_connection(s, data);
    });
    log_line(engine::format_text("{0}, 2.", tag));
}

void GoogleGameManager::gamesave_load_from_cloud_after_connection(SavedGameRequestStatus status,
                                                                  const std::vector<uint8_t>& data) {
    log_line(engine::format_text("gamesave_load_from_cloud_after_connection, status: {0}, data.Length: {1}.",
                                 status_name(status), data.size()));
    // Only the status decides. Zero bytes with Success are passed on like any other copy: the
    // shared vector is empty but not null, so the event accepts it.
    if (status != SavedGameRequestStatus::Success) {
        log_line("gamesave_load_from_cloud_after_connection, the cloud copy was not read, saves stay off the cloud "
                 "until the next sign-in.");
        _is_cloud_copy_read_failed = true;
        return;
    }
    // The saved data takes or refuses the copy while this is published (on the main thread).
    engine::Messenger::default_instance().publish(
        EventGoogleGame_GameDataFromCloudAfterConnection(std::make_shared<const std::vector<uint8_t>>(data)));
    // Set after publishing, so a save that a listener triggers while it takes the copy is still
    // dropped.
    _is_cloud_copy_handed = true;
}

// Dropped saves are not queued. Since each request carries the full save bytes, the next one after
// the hand-over brings the cloud up to date.
void GoogleGameManager::gamesave_save_to_cloud(const EventGoogleGame_SaveGameDataToCloud& request) {
    if (!_is_authenticated) return;
    // Until the cloud copy has been read and judged, a save could overwrite longer progress.
    if (!_is_cloud_copy_handed) {
        log_line("EventGoogleGame_SaveGameDataToCloud, dropped, the cloud copy has not been read yet.");
        return;
    }
    log_line("EventGoogleGame_SaveGameDataToCloud.");
    // The open answers later and carries only the for_load flag, so the request waits in this
    // member. If a second save arrives before the first open answers, it takes the place of the
    // first, and both answers work with the newer bytes.
    _save_game_data_to_cloud_payload = std::make_shared<const EventGoogleGame_SaveGameDataToCloud>(request);
    open_primary(false);
}

void GoogleGameManager::on_gamesave_open_with_automatic_conflict_resolution_for_save(SavedGameRequestStatus status,
                                                                                      SavedGame game) {
    const char* tag = "on_gamesave_open_with_automatic_conflict_resolution_for_save";
    log_line(engine::format_text("{0}, status {1}, game {2}.", tag, status_name(status), saved_game_text(game)));
    if (status != SavedGameRequestStatus::Success || !game || !_save_game_data_to_cloud_payload) return;
    log_line(engine::format_text("{0}, 1.", tag));
    print_saved_game(tag, game);

    const auto payload = _save_game_data_to_cloud_payload;
    // A copy that has played longer stays: it holds progress this save has not seen.
    if (payload->total_play_time < game->total_time_played) {
        log_line(engine::format_text("{0}, skipped, the cloud copy has played longer: {1} against {2}.", tag,
                                     time_span_text(game->total_time_played), time_span_text(payload->total_play_time)));
        return;
    }
    SavedGameMetadataUpdate update;
    // Later comparisons, here and in the conflict strategy, judge this copy by its played time, so
    // it has to go up together with the bytes.
    update.played_time = payload->total_play_time;
    update.description = "Saved game at " + general_date_time_text(engine::clock().now());
    _play_games->commit_update(game, update, *payload->game_save,
                               [self = engine::Handle<GoogleGameManager>(this)](SavedGameRequestStatus s, SavedGame written) {
                                   if (self) self->OnSavedGameWritten(s, written);
                               });
    log_line(engine::format_text("{0}, 2.", tag));
}

// End of the save chain: a failed write is only logged and no flag changes, so the next save tries
// again.
void GoogleGameManager::OnSavedGameWritten(SavedGameRequestStatus status, SavedGame game) {
    log_line(engine::format_text("OnSavedGameWritten, status {0}, game {1}.", status_name(status), saved_game_text(game)));
    print_saved_game("OnSavedGameWritten", game);
}

void GoogleGameManager::print_saved_game(const std::string& tag, const SavedGame& game) {
    if (!game) return;
    log_line(tag + ", Description           : " + game->description + ".");
    log_line(tag + ", Filename              : " + game->filename + ".");
    log_line(engine::format_text("{0}, IsOpen                : {1}.", tag, game->is_open));
    log_line(engine::format_text("{0}, LastModifiedTimestamp : {1}.", tag, game->last_modified_timestamp.to_string()));
    log_line(engine::format_text("{0}, TotalTimePlayed       : {1}.", tag, time_span_text(game->total_time_played)));
}

void GoogleGameManager::print_byte_array(const std::string& tag, const std::vector<uint8_t>* bytes, int start,
                                         int end_after) {
    log_line(engine::format_text("{0}, data.Length {1}.", tag, bytes ? std::to_string(bytes->size()) : std::string()));
    // Null logs an empty length, which tells it apart from the 0 of an empty vector.
    if (!bytes) return;
    const int length = static_cast<int>(bytes->size());
    // Both ends are clamped to the data. For 300 bytes, a request of 0 to 512 prints data[0,300];
    // a start that is not below the end prints no bytes.
    const int first = std::max(0, std::min(start, length));
    const int end = std::max(0, std::min(end_after, length));
    std::string text;
    for (int i = first; i < end; ++i) text += std::to_string((*bytes)[static_cast<size_t>(i)]) + ", ";
    log_line(engine::format_text("{0}, data[{1},{2}]={3}.", tag, first, end, text));
}
