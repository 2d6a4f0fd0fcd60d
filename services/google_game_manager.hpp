#pragma once
// Between the game and the play-games service: sets the service up at start-up, signs the player in
// when asked, then reads the cloud copy of the save file once and hands it to the saved data (which
// takes it when it has played longer), and writes every local save to the cloud copy. It also keeps
// leaderboard, video-capture and saved-game-selection operations that only debugging calls.
//
// The cloud copy is never written over before it has been read and handed to the saved data, and
// never by a save that has played less than the copy it would replace.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/date_time.hpp"
#include "engine/routine.hpp"
#include "services/play_games_service.hpp"

class PersistentDataController;
class ServicesRegistry;

// Asks the play services to keep these save bytes (and their total play time) in the cloud.
class EventGoogleGame_SaveGameDataToCloud {
public:
    // Throws std::invalid_argument naming "gameSave" when the bytes are absent.
    EventGoogleGame_SaveGameDataToCloud(engine::TimeSpan total_play_time,
                                        std::shared_ptr<const std::vector<uint8_t>> gameSave);
    engine::TimeSpan total_play_time;
    std::shared_ptr<const std::vector<uint8_t>> game_save;  // the save file's bytes as just written
};

// The save bytes read from the cloud copy after sign-in.
class EventGoogleGame_GameDataFromCloudAfterConnection {
public:
    // Throws std::invalid_argument naming "gameSave" when the bytes are absent.
    explicit EventGoogleGame_GameDataFromCloudAfterConnection(std::shared_ptr<const std::vector<uint8_t>> gameSave);
    std::shared_ptr<const std::vector<uint8_t>> game_save;
};

class GoogleGameManager : public engine::Component {
public:
    static constexpr const char* gamesave_primary_file_name = "gamesave_default";

    // Scene references and settings.
    ServicesRegistry* _components = nullptr;
    PlayGamesService* _play_games = nullptr;
    // Only the debugging operations read the saved record.
    PersistentDataController* _persistent_data_controller = nullptr;
    std::string _leaderboard_id;

    bool _is_can_continue_to_check_authentication = true;
    bool _is_authenticated = false;
    bool _is_got_stats = false;
    std::vector<SavedGame> _saved_games_metadata_list;
    bool _is_saved_games_metadata_list_fetched = false;
    std::shared_ptr<const EventGoogleGame_SaveGameDataToCloud> _save_game_data_to_cloud_payload;

    // The road of the cloud copy.
    void init();
    // The player's sign-in (the achievements window's button).
    void sign_in();
    void on_authentication(SignInStatus status);
    void gamesave_save_to_cloud(const EventGoogleGame_SaveGameDataToCloud& request);
    void on_gamesave_open_with_automatic_conflict_resolution_for_load(SavedGameRequestStatus status, SavedGame game);
    void gamesave_load_from_cloud_after_connection(SavedGameRequestStatus status, const std::vector<uint8_t>& data);
    void on_gamesave_open_with_automatic_conflict_resolution_for_save(SavedGameRequestStatus status, SavedGame game);
    void OnSavedGameWritten(SavedGameRequestStatus status, SavedGame game);

    // What the achievements window shows.
    bool is_signing_in() const { return _is_signing_in; }
    std::optional<SignInStatus> last_sign_in_status() const { return _last_sign_in_status; }
    // The cloud copy read after the sign-in has reached the saved data: saves go to the cloud now.
    bool is_cloud_copy_handed() const { return _is_cloud_copy_handed; }
    // The read after the sign-in failed: saves stay off the cloud until the next sign-in.
    bool is_cloud_copy_read_failed() const { return _is_cloud_copy_read_failed; }

    // Operations nothing in the game calls (debugging).
    void sign_out();
    engine::Routine<> handle_google_service_activation();
    void video_check();
    void video_record();
    void video_get_state();
    void leaderboards_all_show_ui();
    void leaderboards_single_show_ui();
    // Reports the fixed score 311.
    void leaderboards_add_entry();
    void leaderboards_load();
    void game_load();
    void load_first();
    void LoadGameData(SavedGame game);
    void test_01();
    void game_save_debug();
    void game_save_ui();

    // The five description lines of a saved game under the tag (nothing for an absent one).
    static void print_saved_game(const std::string& tag, const SavedGame& game);
    // The length, then the bytes [start, end_after) in decimal.
    static void print_byte_array(const std::string& tag, const std::vector<uint8_t>* bytes, int start, int end_after);

private:
    void open_primary(bool for_load);
    void on_player_stats(CommonStatusCode status, const PlayerStats& stats);
    void game_list_loaded_for_load(SavedGameRequestStatus status, const std::vector<SavedGame>& list);
    void OnOpenWithAutomaticConflictResolutionForLoad(SavedGameRequestStatus status, SavedGame game);
    void OnSavedGameDataRead(SavedGameRequestStatus status, const std::vector<uint8_t>& data);
    void OnSavedGameSelected(SelectUIStatus status, SavedGame game);
    void leaderboard_added_callback(bool is_successful);
    void LoadScoresResults(const LeaderboardScoreData& data);

    bool _is_signing_in = false;
    std::optional<SignInStatus> _last_sign_in_status;
    bool _is_cloud_copy_handed = false;
    bool _is_cloud_copy_read_failed = false;
};
