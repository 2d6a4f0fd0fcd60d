/*
 * Describes the boundary between the game and a play-games backend: an abstract interface and the
 * plain values that cross it. A configuration is put together with the builder and handed to
 * initialize; later requests take a callback and deliver a status with their result. For saved
 * games, the handle from an open or a listing identifies the slot to read_binary_data and
 * commit_update. Handles point to const metadata, so a holder can keep one but not edit it;
 * changes travel in a SavedGameMetadataUpdate.
 */
#pragma once
// The play-games service as the game uses it: configuration and activation, sign-in, the local
// player's statistics, the saved games (opened with a conflict rule, read, committed), and the
// leaderboard, saved-game selection and video-capture operations that only debugging code calls.
// Every answer comes later, on the main thread, never inside the request. Only the success
// statuses are told apart; the others are logged by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.hpp"

// The settings file picks one of these by name: status_name writes the default and
// sign_in_status_from_name reads the text back, so the two must agree on each value.
enum class SignInStatus { Success, InternalError, Canceled };
enum class SavedGameRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
// There is no Success here: SavedGameSelected takes that place, and UserClosedUI is an ending
// without a choice rather than an error.
enum class SelectUIStatus { SavedGameSelected, UserClosedUI, InternalError, TimeoutError, AuthenticationError, BadInputError };
// SuccessCached is a success too; a test against Success alone would treat a cached answer as a
// failure.
enum class CommonStatusCode { Success, SuccessCached, InternalError, Timeout, NotAuthorized, ServiceMissing };
// As with SuccessCached above, SuccessWithStale counts as a success, with data that may be out of
// date.
enum class ResponseStatus { Success, SuccessWithStale, InternalError, NotAuthorized, Timeout, NotSupported };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseOriginal, UseUnmerged };
enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };
enum class VideoCaptureMode { Unknown, File, Stream };
enum class VideoQualityLevel { Unknown, SD, HD, XHD, FullHD };

// The argument's enum type selects the overload, which matters because names such as InternalError
// occur in several enums. The result must not be null, since callers build a std::string from it.
const char* status_name(SignInStatus status);
const char* status_name(SavedGameRequestStatus status);
const char* status_name(SelectUIStatus status);
const char* status_name(CommonStatusCode status);
const char* status_name(ResponseStatus status);
const char* status_name(VideoCaptureMode mode);
const char* status_name(VideoQualityLevel quality);
// The configuration value a name reads as; false when it names none.
bool sign_in_status_from_name(const std::string& name, SignInStatus& out);

// Both options start off, so a configuration built without further calls asks for neither.
struct PlayGamesConfiguration {
    bool saved_games_enabled = false;
    bool request_server_auth_code = false;
};

// Setters return the builder itself, so calls can be chained up to build().
class PlayGamesConfigurationBuilder {
public:
    // Can only switch the option on; unlike request_server_auth_code, it takes no value to turn it
    // off again.
    PlayGamesConfigurationBuilder& enable_saved_games() {
        _configuration.saved_games_enabled = true;
        return *this;
    }
    PlayGamesConfigurationBuilder& request_server_auth_code(bool is_requested) {
        _configuration.request_server_auth_code = is_requested;
        return *this;
    }
    // Returns a copy, so changing the builder afterwards leaves a configuration already built as
    // it was.
    PlayGamesConfiguration build() const { return _configuration; }

private:
    PlayGamesConfiguration _configuration;
};

struct SavedGameMetadata {
    std::string description;
    std::string filename;
    bool is_open = false;
    engine::DateTime last_modified_timestamp;
    engine::TimeSpan total_time_played;
    // The service's own marks: the slot's version when it was opened, and the rule it was opened with.
    uint64_t version = 0;
    ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseLongestPlaytime;
};
using SavedGame = std::shared_ptr<const SavedGameMetadata>;

// What a commit may change besides the bytes. The file name is not among it, so a commit cannot
// rename the slot.
struct SavedGameMetadataUpdate {
    engine::TimeSpan played_time;
    std::string description;
};

// One statistic the service may or may not know.
struct PlayerStatistic {
    // Not owned and without an initial value: set it before reading, to text that outlives every
    // copy of the struct, such as a string literal.
    const char* name;
    double value = 0;
    // Tells a real value of 0 from a statistic the service does not know; check it before using
    // the value.
    bool is_present = false;
};
struct PlayerStats {
    std::string player_id;
    std::string player_name;
    std::string state;
    std::vector<PlayerStatistic> statistics;
};

struct LeaderboardScoreData {
    // load_scores answers without a status, so this flag is the only sign of failure; it starts
    // false.
    bool valid = false;
    uint64_t approximate_count = 0;
    std::vector<int64_t> scores;
};

struct VideoCapabilities {
    bool camera_supported = false;
    bool mic_supported = false;
    bool write_storage_supported = false;
    bool capture_mode_file_supported = false;
    bool quality_level_sd_supported = false;
};
struct VideoCaptureState {
    bool is_capturing = false;
    VideoCaptureMode capture_mode = VideoCaptureMode::Unknown;
    VideoQualityLevel quality_level = VideoQualityLevel::Unknown;
};

// Callbacks are taken by value so that an implementation can hold them until the answer is due.
// Whatever a callback captures must therefore still exist then, not just during the request.
class PlayGamesService {
public:
    virtual ~PlayGamesService() = default;

    virtual void initialize(const PlayGamesConfiguration& configuration) = 0;
    virtual void set_debug_log(bool is_on) = 0;
    virtual void activate() = 0;

    virtual bool is_authenticated() const = 0;
    virtual void authenticate(bool prompt_always, std::function<void(SignInStatus)> answer) = 0;
    virtual void sign_out() = 0;
    // The statistics arrive by reference; a callback that needs them after it returns has to copy
    // them.
    virtual void load_local_player_stats(std::function<void(CommonStatusCode, const PlayerStats&)> answer) = 0;

    // The SavedGame in the answer can be null, so check the status and the pointer before reading
    // its fields.
    virtual void open_with_automatic_conflict_resolution(const std::string& name, DataSource source,
                                                         ConflictResolutionStrategy strategy,
                                                         std::function<void(SavedGameRequestStatus, SavedGame)> answer) = 0;
    // Passing the handle by value shares ownership, which keeps the metadata alive while the read
    // is pending even if the caller drops its own.
    virtual void read_binary_data(SavedGame game,
                                  std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) = 0;
    // The bytes come by value and can be moved in, but the update is a reference: an
    // implementation that commits later must copy it first.
    virtual void commit_update(SavedGame game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                               std::function<void(SavedGameRequestStatus, SavedGame)> answer) = 0;
    virtual void fetch_all_saved_games(DataSource source,
                                       std::function<void(SavedGameRequestStatus, std::vector<SavedGame>)> answer) = 0;
    virtual void show_select_saved_game_ui(const std::string& title, uint32_t max_displayed, bool allow_create,
                                           bool allow_delete, std::function<void(SelectUIStatus, SavedGame)> answer) = 0;

    virtual void show_leaderboards_ui() = 0;
    virtual void show_leaderboard_ui(const std::string& leaderboard_id) = 0;
    virtual void report_score(int64_t score, const std::string& leaderboard_id, const std::string& tag,
                              std::function<void(bool)> answer) = 0;
    virtual void load_scores(const std::string& leaderboard_id, LeaderboardStart start, int rows,
                             LeaderboardCollection collection, LeaderboardTimeSpan span,
                             std::function<void(const LeaderboardScoreData&)> answer) = 0;

    virtual bool is_video_capture_supported() const = 0;
    virtual void get_video_capabilities(std::function<void(ResponseStatus, const VideoCapabilities&)> answer) = 0;
    virtual void is_video_capture_available(VideoCaptureMode mode, std::function<void(ResponseStatus, bool)> answer) = 0;
    virtual void show_video_capture_overlay() = 0;
    virtual void get_video_capture_state(std::function<void(ResponseStatus, const VideoCaptureState&)> answer) = 0;
};
