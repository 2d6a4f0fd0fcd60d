#pragma once
// The desktop's play-games service. Sign-in answers after a short delay with a settable outcome;
// the cloud is a folder (pointed at a synchronised folder, it travels between machines), one slot
// per saved game:
//   <folder>/<name>.bin   the bytes
//   <folder>/<name>.json  {"played_time_ms": ..., "description": "...", "last_modified": "...Z", "version": n}
// Commits write the bytes, then the description, each through a temporary file, a flush and a
// rename, under the folder's lock (cloud.lock beside them, for other games on this machine), after
// reading the slot again. Both files are read only when they are regular files, the bytes within
// the save file's bound. Bytes the saved data would refuse give the slot a play time of 0, whatever
// its description says, and bytes no save can be (too many, a FIFO, a device) read as an empty
// slot, so the next save replaces them; a description that cannot be read gives way to the bytes'
// own play time and is rewritten by the next commit. A folder in either file's place cannot be
// replaced: the slot does not open. Every request ends with an answer, a failed one with its
// status. A commit from a copy opened before another commit landed is a conflict: the copy with
// the longest play time is kept. Leaderboards, the saved-game selection and video capture do not
// exist on the desktop and answer so.
#include <filesystem>
#include <string>

#include "services/play_games_service.hpp"
#include "services/service_stand_in.hpp"

class LocalPlayGames final : public ServiceStandIn, public PlayGamesService {
public:
    // Set by the scene from the settings.
    std::filesystem::path _cloud_folder;
    double _sign_in_delay_seconds = 0.5;
    SignInStatus _sign_in_result = SignInStatus::Success;

    void initialize(const PlayGamesConfiguration& configuration) override;
    void set_debug_log(bool is_on) override { _is_debug_log_on = is_on; }
    void activate() override;

    bool is_authenticated() const override { return _is_authenticated; }
    void authenticate(bool prompt_always, std::function<void(SignInStatus)> answer) override;
    void sign_out() override { _is_authenticated = false; }
    void load_local_player_stats(std::function<void(CommonStatusCode, const PlayerStats&)> answer) override;

    void open_with_automatic_conflict_resolution(const std::string& name, DataSource source,
                                                 ConflictResolutionStrategy strategy,
                                                 std::function<void(SavedGameRequestStatus, SavedGame)> answer) override;
    void read_binary_data(SavedGame game, std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) override;
    void commit_update(SavedGame game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                       std::function<void(SavedGameRequestStatus, SavedGame)> answer) override;
    void fetch_all_saved_games(DataSource source,
                               std::function<void(SavedGameRequestStatus, std::vector<SavedGame>)> answer) override;
    void show_select_saved_game_ui(const std::string& title, uint32_t max_displayed, bool allow_create, bool allow_delete,
                                   std::function<void(SelectUIStatus, SavedGame)> answer) override;

    void show_leaderboards_ui() override;
    void show_leaderboard_ui(const std::string& leaderboard_id) override;
    void report_score(int64_t score, const std::string& leaderboard_id, const std::string& tag,
                      std::function<void(bool)> answer) override;
    void load_scores(const std::string& leaderboard_id, LeaderboardStart start, int rows, LeaderboardCollection collection,
                     LeaderboardTimeSpan span, std::function<void(const LeaderboardScoreData&)> answer) override;

    bool is_video_capture_supported() const override { return false; }
    void get_video_capabilities(std::function<void(ResponseStatus, const VideoCapabilities&)> answer) override;
    void is_video_capture_available(VideoCaptureMode mode, std::function<void(ResponseStatus, bool)> answer) override;
    void show_video_capture_overlay() override;
    void get_video_capture_state(std::function<void(ResponseStatus, const VideoCaptureState&)> answer) override;

    // A slot's two files.
    static std::filesystem::path bytes_path(const std::filesystem::path& folder, const std::string& name);
    static std::filesystem::path description_path(const std::filesystem::path& folder, const std::string& name);

private:
    void debug(const std::string& text) const;
    bool _is_initialized = false;
    bool _is_active = false;
    bool _is_authenticated = false;
    bool _is_debug_log_on = false;
};
