/*
 * Stores saved games as pairs of files in a folder and answers requests through callbacks that run
 * later, not inside the call. Control runs from initialize to activate to authenticate, and only
 * then does open hand out a game marked open. That handle carries the name, version and conflict
 * strategy which read and commit work from, and a written commit returns a closed one, so the next
 * commit needs a new open. File work runs in lambdas that hold copies of the folder and the
 * arguments instead of reaching into the service. Leaderboard, selection and video requests only
 * log or answer with a fixed refusal.
 */
#include "services/local_play_games.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/clock.hpp"
#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "save/file_replace.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/persistent_data_encoding.hpp"
#include "services/cloud_folder_lock.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A slot name becomes a file name: letters, digits, '_' and '-' only.
bool is_slot_name(const std::string& name) {
    // A name of 100 characters passes and one of 101 does not. Dots and separators fail the test
    // below, so a name can neither leave the cloud folder nor bring its own extension.
    if (name.empty() || name.size() > 100) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Puts 'T' at index 10, right after a ten-character date, and appends 'Z'. Nothing is converted,
// so the caller must pass a UTC time.
std::string iso_text(engine::DateTime utc) {
    std::string text = utc.to_string();
    if (text.size() > 10) text[10] = 'T';
    return text + "Z";
}

// Reads back what iso_text writes. Six converted fields are enough, so "2024-05-06T07:08:09Z" is
// accepted with ms left at 0; fewer than six give a default DateTime.
engine::DateTime from_iso_text(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &y, &mo, &d, &h, &mi, &s, &ms) < 6) return {};
    return engine::DateTime::from_parts(y, mo, d, h, mi, s, ms, engine::DateTimeKind::utc);
}

// What a slot's description file says; `problem` is set when the slot cannot be used at all.
struct SlotDescription {
    bool exists = false;
    // Set only for a folder in the place of either file. Damaged descriptions or bytes are logged
    // and worked around instead, and leave this empty.
    std::string problem;
    fs::path problem_file;
    // Carries the slot's name in every case; the other fields stay at their defaults for a slot
    // that has no description yet.
    SavedGameMetadata metadata;
};

// A description holds four short fields.
constexpr size_t description_size_limit = 64 * 1024;

// A folder in a slot file's place is the one thing a commit's rename cannot replace (a link to one
// it can).
bool is_folder_in_place(const fs::path& file) {
    // symlink_status looks at the entry itself. With status a link to a folder would count as a
    // folder, and its slot would refuse to open although a rename can replace the link.
    std::error_code error;
    return fs::is_directory(fs::symlink_status(file, error));
}

// Bytes no save can ever be read from, which the next commit replaces: more than the save file's
// bound, or a FIFO, a device or a socket (or a link to one) in the file's place.
bool is_replaceable_non_save(const fs::path& file) {
    // A real folder must be ruled out first, because the test for a regular file below would
    // report it as replaceable.
    if (is_folder_in_place(file)) return false;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // status follows links, so a link is judged by its target. A missing file, a dangling link or
    // a failed query is not replaceable, and the caller goes on to treat the read as failed.
    if (error || !fs::exists(status)) return false;
    if (!fs::is_regular_file(status)) return true;
    const uintmax_t size = fs::file_size(file, error);
    // A failed file_size returns the largest uintmax_t, which would pass as too big, so the error
    // is tested first. A file exactly at the limit still counts as a possible save.
    return !error && size > PersistentDataController::_save_file_size_limit;
}

// The slot's bytes as the saved data would take them: their total play time, or why it would
// refuse them.
struct SlotBytes {
    std::string problem;
    engine::TimeSpan played;
};

// Either `problem` is set and `played` is zero, or `problem` is empty and `played` comes from the
// decoded save. Callers may therefore use `played` without looking at `problem`.
SlotBytes read_slot_bytes(const fs::path& file) {
    const engine::FileRead read = engine::read_regular_file(file, PersistentDataController::_save_file_size_limit);
    if (read.outcome == engine::FileRead::Outcome::missing) return {"missing", {}};
    if (!read.is_read()) return {read.problem, {}};
    const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes.data());
    if (!save::is_acceptable_save({bytes, read.bytes.size()})) return {"not a save the game can read", {}};
    // The decoded result is dereferenced without a check of its own, so this must stay behind the
    // is_acceptable_save test.
    return {{}, save::decode_persistent_data({bytes, read.bytes.size()})->get_total_play_time()};
}

// The description's fields, or why they cannot be read.
std::string parse_description(const engine::FileRead& text, SavedGameMetadata& metadata) {
    // The returns that report a problem come before the first write to `metadata`. An empty result
    // means that at least the play time was read.
    if (!text.is_read()) return text.problem;
    // With exceptions off, malformed text gives a discarded value. It is not an object, so it ends
    // in the same message as a missing field.
    const json root = json::parse(text.bytes.begin(), text.bytes.end(), nullptr, false);
    const auto played = root.is_object() ? root.find("played_time_ms") : root.end();
    // The parser stores whole numbers from 0 up as unsigned, so 1500 passes while -5, 1.5 and
    // "1500" are refused.
    if (!root.is_object() || played == root.end() || !played->is_number_unsigned())
        return "\"played_time_ms\" is missing or not a whole number";
    // The limit is applied before the multiplication and while the number is still unsigned.
    // Otherwise a huge value in the file could overflow the ticks or turn negative, and the
    // longest-play rule would compare nonsense.
    metadata.total_time_played = engine::TimeSpan{
        static_cast<int64_t>(std::min<uint64_t>(played->get<uint64_t>(), INT64_MAX / engine::TimeSpan::ticks_per_millisecond)) *
        engine::TimeSpan::ticks_per_millisecond};
    // This field and the two after it are optional: one that is missing or of the wrong type keeps
    // its default and does not fail the description.
    if (const auto it = root.find("description"); it != root.end() && it->is_string())
        metadata.description = it->get<std::string>();
    if (const auto it = root.find("last_modified"); it != root.end() && it->is_string())
        metadata.last_modified_timestamp = from_iso_text(it->get<std::string>());
    if (const auto it = root.find("version"); it != root.end() && it->is_number_unsigned())
        metadata.version = it->get<uint64_t>();
    return {};
}

// Shared by open, commit and listing, so all three judge a slot alike. It writes nothing: repairs
// happen only in the returned metadata until a commit rewrites the files. `operation` just names
// the caller in the log.
SlotDescription read_description(const fs::path& folder, const std::string& name, const char* operation) {
    SlotDescription slot;
    slot.metadata.filename = name;
    const auto warn = [operation](const fs::path& file, const std::string& text) {
        engine::log::warning(std::string("LocalPlayGames, ") + operation + ", " + file.string() + ": " + text);
    };
    const fs::path file = LocalPlayGames::description_path(folder, name);
    const fs::path bytes = LocalPlayGames::bytes_path(folder, name);
    // This runs before any reading, since further down an unreadable description counts as
    // something the next commit can repair, and that does not hold for a folder.
    for (const fs::path& in_place : {file, bytes}) {
        if (is_folder_in_place(in_place)) {
            slot.exists = true;
            slot.problem = "is a folder, which a save cannot replace";
            slot.problem_file = in_place;
            return slot;
        }
    }
    const engine::FileRead text = engine::read_regular_file(file, description_size_limit);
    // Only a missing description makes a slot new. A bytes file without one, as left by a first
    // commit that stopped between its two writes, is treated here as a new slot too.
    if (text.outcome == engine::FileRead::Outcome::missing) return slot;
    slot.exists = true;
    if (const std::string problem = parse_description(text, slot.metadata); !problem.empty()) {
        // The next commit writes a new description; until then the bytes tell how long they played.
        slot.metadata = SavedGameMetadata{};
        // The reset above cleared the name, which commit needs to find the files. The version is
        // back at its default as well, so a copy opened before the damage can count as a conflict.
        slot.metadata.filename = name;
        slot.metadata.total_time_played = read_slot_bytes(bytes).played;
        warn(file, problem + ", the played time is taken from the saved bytes until a save rewrites it.");
        return slot;
    }
    // Bytes the game cannot take hold no progress, whatever the description claims: the slot counts
    // as unplayed, so the longest-play rule lets the next save repair it.
    if (slot.metadata.total_time_played.ticks > 0) {
        // Only the problem matters here: with acceptable bytes the description's time stands, even
        // if the bytes say otherwise. A missing bytes file is a problem too. A description
        // claiming no play time skips the read, as the outcome would be the same.
        if (const std::string problem = read_slot_bytes(bytes).problem; !problem.empty()) {
            warn(bytes, problem + ", the copy counts as unplayed until a save replaces it.");
            // Just the play time is dropped. The version has to survive, or copies opened earlier
            // would look as if another commit had landed.
            slot.metadata.total_time_played = engine::TimeSpan{};
        }
    }
    return slot;
}

// The counterpart of parse_description: the field names and types must match what it looks for.
std::vector<uint8_t> description_bytes(const SavedGameMetadata& metadata) {
    json root = json::object();
    // Negative times become 0, because parse_description accepts only unsigned numbers. The
    // division drops any part of a millisecond.
    root["played_time_ms"] = static_cast<uint64_t>(std::max<int64_t>(0, metadata.total_time_played.ticks) /
                                                   engine::TimeSpan::ticks_per_millisecond);
    root["description"] = metadata.description;
    root["last_modified"] = iso_text(metadata.last_modified_timestamp);
    root["version"] = metadata.version;
    // dump throws on text that is not valid UTF-8, such as a bad description string. commit_update
    // calls this inside its try block, so the request then ends with InternalError.
    const std::string text = root.dump(2) + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The defaults, Success with no bytes, are the answer for a slot that has nothing stored yet.
struct ReadResult {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<uint8_t> bytes;
};
// Used by both open and commit; `game` is null whenever the status is not Success.
struct OpenResult {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGame game;
};
struct ListResult {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<SavedGame> games;
};

void log_slot_problem(const char* operation, const SlotDescription& slot) {
    engine::log::error(std::string("LocalPlayGames, ") + operation + ", " + slot.problem_file.string() + ": " + slot.problem +
                       ", the cloud copy is left as it is.");
}

}  // namespace

// The name is joined as it stands, so callers check it with is_slot_name first.
fs::path LocalPlayGames::bytes_path(const fs::path& folder, const std::string& name) { return folder / (name + ".bin"); }
fs::path LocalPlayGames::description_path(const fs::path& folder, const std::string& name) {
    return folder / (name + ".json");
}

void LocalPlayGames::debug(const std::string& text) const {
    if (_is_debug_log_on) engine::log::info("LocalPlayGames, " + text);
}

// Only sets the flag that activate looks at; the configuration affects nothing but the log line.
void LocalPlayGames::initialize(const PlayGamesConfiguration& configuration) {
    _is_initialized = true;
    debug(std::string("initialize, saved games ") + (configuration.saved_games_enabled ? "on" : "off") + ", cloud folder " +
          _cloud_folder.string() + ".");
}

// Takes over the initialised flag as it is now. A call made before initialize leaves the service
// inactive, and activate has to be called again afterwards.
void LocalPlayGames::activate() {
    _is_active = _is_initialized;
    debug(_is_active ? "activate." : "activate, not initialised.");
}

void LocalPlayGames::authenticate(bool, std::function<void(SignInStatus)> answer) {
    // The outcome is fixed at the request, so changing _sign_in_result during the delay does not
    // alter an answer already on its way.
    const SignInStatus result = _is_active ? _sign_in_result : SignInStatus::InternalError;
    debug(std::string("authenticate, answering ") + status_name(result) + ".");
    answer_after_seconds(_sign_in_delay_seconds, [this, result, answer = std::move(answer)] {
        // Set before the callback runs, so the callback can open a saved game straight away.
        if (result == SignInStatus::Success) _is_authenticated = true;
        answer(result);
    });
}

void LocalPlayGames::load_local_player_stats(std::function<void(CommonStatusCode, const PlayerStats&)> answer) {
    if (!_is_authenticated) {
        answer_after_frames(1, [answer = std::move(answer)] { answer(CommonStatusCode::NotAuthorized, PlayerStats{}); });
        return;
    }
    answer_after_frames(1, [answer = std::move(answer)] {
        PlayerStats stats;
        stats.player_id = "local-player";
        stats.player_name = "Local Player";
        stats.state = "Active";
        stats.statistics = {{"AvgSessionLength", 0, false}, {"DaysSinceLastPlayed", 0, false},
                            {"NumberOfPurchases", 0, true}, {"NumberOfSessions", 0, false}};
        // `stats` lives only as long as this call, so a receiver that needs it later must copy it.
        answer(CommonStatusCode::Success, stats);
    });
}

void LocalPlayGames::open_with_automatic_conflict_resolution(const std::string& name, DataSource,
                                                             ConflictResolutionStrategy strategy,
                                                             std::function<void(SavedGameRequestStatus, SavedGame)> answer) {
    debug("open, " + name + ".");
    if (!_is_authenticated || !is_slot_name(name)) {
        // Sign-in is judged first: a bad name while signed out gives AuthenticationError, not
        // BadInputError.
        const auto status = _is_authenticated ? SavedGameRequestStatus::BadInputError : SavedGameRequestStatus::AuthenticationError;
        answer_after_frames(1, [status, answer = std::move(answer)] { answer(status, nullptr); });
        return;
    }
    answer_after_work<OpenResult>(
        "LocalPlayGames, open",
        [folder = _cloud_folder, name, strategy] {
            // A slot that does not exist yet is no problem: it opens with default metadata, and
            // its first commit creates the files.
            SlotDescription slot = read_description(folder, name, "open");
            if (!slot.problem.empty()) {
                log_slot_problem("open", slot);
                return OpenResult{SavedGameRequestStatus::InternalError, nullptr};
            }
            // read_binary_data and commit_update refuse a handle without this mark. The strategy
            // travels in the handle too, and commit applies it if a conflict turns up.
            slot.metadata.is_open = true;
            slot.metadata.strategy = strategy;
            return OpenResult{SavedGameRequestStatus::Success, std::make_shared<const SavedGameMetadata>(slot.metadata)};
        },
        [answer = std::move(answer)](OpenResult result) { answer(result.status, result.game); },
        OpenResult{SavedGameRequestStatus::InternalError, nullptr});
}

void LocalPlayGames::read_binary_data(SavedGame game, std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) {
    // The name is checked again because it comes from the handle and becomes part of a path.
    if (!game || !game->is_open || !is_slot_name(game->filename)) {
        answer_after_frames(1, [answer = std::move(answer)] { answer(SavedGameRequestStatus::BadInputError, {}); });
        return;
    }
    debug("read, " + game->filename + ".");
    answer_after_work<ReadResult>(
        "LocalPlayGames, read",
        [file = bytes_path(_cloud_folder, game->filename)] {
            engine::FileRead read = engine::read_regular_file(file, PersistentDataController::_save_file_size_limit);
            if (read.outcome == engine::FileRead::Outcome::missing) return ReadResult{};  // a new slot: no bytes yet
            // Bytes no save can come from hold no progress; the next commit replaces them.
            if (!read.is_read() && is_replaceable_non_save(file)) {
                engine::log::warning("LocalPlayGames, read, " + file.string() + ": " + read.problem +
                                     ", the copy counts as unplayed until a save replaces it.");
                return ReadResult{};
            }
            // What is left, such as a folder in place or a failed read, must be an error: Success
            // with no bytes would tell the caller that the slot holds no progress.
            if (!read.is_read()) {
                engine::log::error("LocalPlayGames, read, " + file.string() + ": " + read.problem + ".");
                return ReadResult{SavedGameRequestStatus::InternalError, {}};
            }
            return ReadResult{SavedGameRequestStatus::Success, std::vector<uint8_t>(read.bytes.begin(), read.bytes.end())};
        },
        [answer = std::move(answer)](ReadResult result) { answer(result.status, std::move(result.bytes)); },
        ReadResult{SavedGameRequestStatus::InternalError, {}});
}

void LocalPlayGames::commit_update(SavedGame game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                                   std::function<void(SavedGameRequestStatus, SavedGame)> answer) {
    if (!game || !game->is_open || !is_slot_name(game->filename)) {
        answer_after_frames(1, [answer = std::move(answer)] { answer(SavedGameRequestStatus::BadInputError, nullptr); });
        return;
    }
    debug("commit, " + game->filename + ".");
    // Taken at the request, so waiting for the work or the folder lock does not shift the recorded
    // time.
    const engine::DateTime now = engine::clock().utc_now();
    answer_after_work<OpenResult>(
        "LocalPlayGames, commit_update",
        [folder = _cloud_folder, opened = *game, update, bytes = std::move(bytes), now] {
            std::error_code error;
            // Must come before the lock, whose file lies in this folder.
            std::filesystem::create_directories(folder, error);
            // Another game may commit to this folder too: the slot is read again and written
            // under the folder's lock, so the longest-play rule sees what is there now.
            const CloudFolderLock lock(folder);
            // The lock object lives until this lambda returns, so it covers the second look at the
            // slot and both writes. Without it another game could commit between the comparison
            // and the write.
            if (!lock.is_held()) {
                engine::log::error("LocalPlayGames, commit_update, could not lock the cloud folder, " + lock.problem() + ".");
                return OpenResult{SavedGameRequestStatus::InternalError, nullptr};
            }
            const SlotDescription current = read_description(folder, opened.filename, "commit_update");
            if (!current.problem.empty()) {
                log_slot_problem("commit_update", current);
                return OpenResult{SavedGameRequestStatus::InternalError, nullptr};
            }
            // Another commit landed since this copy was opened.
            const bool is_conflict = current.metadata.version != opened.version;
            // Say this copy was opened at version 3 and another commit made it 4 with 50 minutes
            // played. Under UseLongestPlaytime an update with 40 minutes is dropped, while one
            // with 50 or more is written, as a tie goes to the update. UseOriginal keeps the
            // stored copy in any conflict, and other strategies let the update win. Without a
            // conflict even a shorter play time is written.
            const bool keep_current =
                is_conflict && (opened.strategy == ConflictResolutionStrategy::UseOriginal ||
                                (opened.strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
                                 current.metadata.total_time_played > update.played_time));
            if (keep_current) {
                engine::log::info("LocalPlayGames, commit_update, " + opened.filename +
                                  ": a copy committed meanwhile is kept by the conflict rule.");
                // Success here does not mean the caller's bytes were stored: the metadata returned
                // describes the copy that was kept.
                return OpenResult{SavedGameRequestStatus::Success, std::make_shared<const SavedGameMetadata>(current.metadata)};
            }
            SavedGameMetadata written = opened;
            written.is_open = false;
            written.description = update.description;
            written.total_time_played = update.played_time;
            written.last_modified_timestamp = now;
            // Counts on from the stored version, not the opened one. Opened at 3 with 4 stored,
            // this writes 5; a second 4 would hide the conflict from a copy opened at the other 4.
            written.version = current.metadata.version + 1;
            try {
                // The bytes first: a description never tells of bytes that are not there.
                save::write_file_replacing(bytes_path(folder, opened.filename).string(), bytes);
                save::write_file_replacing(description_path(folder, opened.filename).string(), description_bytes(written));
            } catch (const std::exception& e) {
                // If only the second write failed, the new bytes stand beside the old description.
                // Its version has not moved, so trying again with the same handle is not taken for
                // a conflict.
                engine::log::error(std::string("LocalPlayGames, commit_update, could not write the cloud copy, ex: ") + e.what() + ".");
                return OpenResult{SavedGameRequestStatus::InternalError, nullptr};
            }
            return OpenResult{SavedGameRequestStatus::Success, std::make_shared<const SavedGameMetadata>(written)};
        },
        [answer = std::move(answer)](OpenResult result) { answer(result.status, result.game); },
        OpenResult{SavedGameRequestStatus::InternalError, nullptr});
}

void LocalPlayGames::fetch_all_saved_games(DataSource, std::function<void(SavedGameRequestStatus, std::vector<SavedGame>)> answer) {
    answer_after_work<ListResult>(
        "LocalPlayGames, fetch_all_saved_games",
        [folder = _cloud_folder] {
            ListResult result;
            std::error_code error;
            // With the error code a missing folder gives an empty range instead of an exception,
            // so the answer is Success with no games.
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                // Slots are found by their description, so a bytes file alone is not listed.
                if (entry.path().extension() != ".json") continue;
                const std::string name = entry.path().stem().string();
                if (!is_slot_name(name)) continue;
                const SlotDescription slot = read_description(folder, name, "fetch_all_saved_games");
                // A slot blocked by a folder is left out without failing the list. The entries are
                // not marked open here, so a game has to go through open before it is read.
                if (slot.problem.empty()) result.games.push_back(std::make_shared<const SavedGameMetadata>(slot.metadata));
            }
            return result;
        },
        [answer = std::move(answer)](ListResult result) { answer(result.status, std::move(result.games)); },
        ListResult{SavedGameRequestStatus::InternalError, {}});
}

void LocalPlayGames::show_select_saved_game_ui(const std::string&, uint32_t, bool, bool,
                                               std::function<void(SelectUIStatus, SavedGame)> answer) {
    debug("show_select_saved_game_ui, there is no selection window on the desktop.");
    // Answers as if the player had closed the window, so callers need no separate path for the
    // desktop.
    answer_after_frames(1, [answer = std::move(answer)] { answer(SelectUIStatus::UserClosedUI, nullptr); });
}

void LocalPlayGames::show_leaderboards_ui() { debug("show_leaderboards_ui, there are no leaderboards on the desktop."); }
void LocalPlayGames::show_leaderboard_ui(const std::string&) {
    debug("show_leaderboard_ui, there are no leaderboards on the desktop.");
}

void LocalPlayGames::report_score(int64_t, const std::string&, const std::string&, std::function<void(bool)> answer) {
    answer_after_frames(1, [answer = std::move(answer)] { answer(false); });
}

void LocalPlayGames::load_scores(const std::string&, LeaderboardStart, int, LeaderboardCollection, LeaderboardTimeSpan,
                                 std::function<void(const LeaderboardScoreData&)> answer) {
    // The empty score data is a temporary that ends with the callback, so a receiver must not keep
    // a reference to it.
    answer_after_frames(1, [answer = std::move(answer)] { answer(LeaderboardScoreData{}); });
}

void LocalPlayGames::get_video_capabilities(std::function<void(ResponseStatus, const VideoCapabilities&)> answer) {
    answer_after_frames(1, [answer = std::move(answer)] { answer(ResponseStatus::NotSupported, VideoCapabilities{}); });
}

void LocalPlayGames::is_video_capture_available(VideoCaptureMode, std::function<void(ResponseStatus, bool)> answer) {
    answer_after_frames(1, [answer = std::move(answer)] { answer(ResponseStatus::NotSupported, false); });
}

void LocalPlayGames::show_video_capture_overlay() { debug("show_video_capture_overlay, there is no video capture on the desktop."); }

void LocalPlayGames::get_video_capture_state(std::function<void(ResponseStatus, const VideoCaptureState&)> answer) {
    // As in the other capability answers, the default object passed along carries no information;
    // the status is what to go by.
    answer_after_frames(1, [answer = std::move(answer)] { answer(ResponseStatus::NotSupported, VideoCaptureState{}); });
}
