/*
 * Plays the cloud-save service from memory, so that a test can choose the outcomes of its main
 * calls in advance and check afterwards what was asked. A saved-game request first writes its name
 * into the record, opens and commits their arguments too, then takes its scripted answer and
 * leaves a closure to answer_after_frames. The slot is read or changed when that closure runs and
 * not when the request is made. Script, slot and record are public fields that tests set and read
 * directly.
 */
#pragma once
// The play-games service as a test scripts it: every answer's status and the frames it takes, one
// cloud slot held in memory, and a record of every call. Answers come in a later frame, as the
// real service's do.
#include <deque>
#include <string>
#include <vector>

#include "services/play_games_service.hpp"
#include "services/service_stand_in.hpp"

class ScriptedPlayGames final : public ServiceStandIn, public PlayGamesService {
public:
    // A queue entry {InternalError, 3} fails one request after three frames; the following request
    // goes back to the default answer if nothing else is queued.
    struct Answer {
        SavedGameRequestStatus status = SavedGameRequestStatus::Success;
        int frames = 1;
    };
    struct Open {
        std::string name;
        DataSource source;
        ConflictResolutionStrategy strategy;
    };
    // Recorded when asked, so commits that are then answered with a failure are listed too; the
    // number of entries counts attempts, not writes.
    struct Commit {
        SavedGameMetadataUpdate update;
        std::vector<uint8_t> bytes;
    };

    // The script: queued answers are taken one per request, the default when none is queued.
    SignInStatus sign_in_result = SignInStatus::Success;
    int sign_in_frames = 1;
    // An answer is taken when its request is made. One queued while a request is pending goes to a
    // later request.
    std::deque<Answer> open_answers, read_answers, commit_answers;
    Answer default_answer;
    CommonStatusCode stats_status = CommonStatusCode::Success;

    // The cloud slot.
    bool slot_exists = false;
    // slot_exists governs the play time alone: an open reports zero while it is false, but its
    // description and the bytes of a read come from these fields either way.
    std::vector<uint8_t> slot_bytes;
    engine::TimeSpan slot_played_time;
    std::string slot_description;

    // What was asked.
    std::vector<std::string> calls;
    std::vector<Open> opens;
    std::vector<Commit> commits;
    std::vector<int64_t> reported_scores;
    std::vector<std::string> reported_tags;
    bool authenticated = false;

    // Matches the recorded word exactly, which for the main saved-game calls is "open", "read" or
    // "commit" and not the method's name.
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    void initialize(const PlayGamesConfiguration& configuration) override {
        calls.push_back("initialize");
        configured = configuration;
    }
    void set_debug_log(bool is_on) override {
        calls.push_back("set_debug_log");
        debug_log = is_on;
    }
    void activate() override { calls.push_back("activate"); }
    bool is_authenticated() const override { return authenticated; }
    void authenticate(bool, std::function<void(SignInStatus)> answer) override {
        calls.push_back("authenticate");
        answer_after_frames(sign_in_frames, [this, answer] {
            // Set before the callback, so that code run by it already finds the player signed in.
            // The result is read here, so a test may still change it after the request; the frame
            // count was fixed by then.
            if (sign_in_result == SignInStatus::Success) authenticated = true;
            answer(sign_in_result);
        });
    }
    void sign_out() override {
        calls.push_back("sign_out");
        // Takes effect at once, but a successful sign-in still pending will set it back when its
        // answer falls due.
        authenticated = false;
    }
    void load_local_player_stats(std::function<void(CommonStatusCode, const PlayerStats&)> answer) override {
        calls.push_back("load_local_player_stats");
        answer_after_frames(1, [this, answer] {
            answer(stats_status, PlayerStats{"player-7f3a", "Ada Lind", "Active", {{"NumberOfSessions", 12, true}}});
        });
    }
    void open_with_automatic_conflict_resolution(const std::string& name, DataSource source,
                                                 ConflictResolutionStrategy strategy,
                                                 std::function<void(SavedGameRequestStatus, SavedGame)> answer) override {
        calls.push_back("open");
        opens.push_back({name, source, strategy});
        // The sign-in state is not checked, so an open can succeed by script even when signed out.
        const Answer a = next(open_answers);
        answer_after_frames(a.frames, [this, a, name, answer] {
            if (a.status != SavedGameRequestStatus::Success) return answer(a.status, nullptr);
            SavedGameMetadata game;
            game.filename = name;
            game.is_open = true;
            game.description = slot_description;
            game.total_time_played = slot_exists ? slot_played_time : engine::TimeSpan{};
            answer(a.status, std::make_shared<const SavedGameMetadata>(game));
        });
    }
    void read_binary_data(SavedGame, std::function<void(SavedGameRequestStatus, std::vector<uint8_t>)> answer) override {
        calls.push_back("read");
        const Answer a = next(read_answers);
        // The handle is ignored, and the bytes are taken when the answer falls due, so a commit
        // answered in the meantime shows up in them.
        answer_after_frames(a.frames, [this, a, answer] {
            answer(a.status, a.status == SavedGameRequestStatus::Success ? slot_bytes : std::vector<uint8_t>{});
        });
    }
    void commit_update(SavedGame game, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                       std::function<void(SavedGameRequestStatus, SavedGame)> answer) override {
        calls.push_back("commit");
        commits.push_back({update, bytes});
        const Answer a = next(commit_answers);
        answer_after_frames(a.frames, [this, a, game, update, bytes, answer] {
            // A failed commit leaves the slot as it was. A successful one replaces it with no look
            // at play times: 20 minutes overwrite 50. The handle must not be null then, as it is
            // copied below.
            if (a.status != SavedGameRequestStatus::Success) return answer(a.status, nullptr);
            slot_exists = true;
            slot_bytes = bytes;
            slot_played_time = update.played_time;
            slot_description = update.description;
            SavedGameMetadata written = *game;
            // The returned copy is marked closed; the handle the caller passed in keeps its own
            // state.
            written.is_open = false;
            written.total_time_played = update.played_time;
            written.description = update.description;
            answer(a.status, std::make_shared<const SavedGameMetadata>(written));
        });
    }
    void fetch_all_saved_games(DataSource, std::function<void(SavedGameRequestStatus, std::vector<SavedGame>)> answer) override {
        calls.push_back("fetch_all_saved_games");
        answer_after_frames(1, [answer] { answer(SavedGameRequestStatus::Success, {}); });
    }
    void show_select_saved_game_ui(const std::string&, uint32_t, bool, bool,
                                   std::function<void(SelectUIStatus, SavedGame)> answer) override {
        calls.push_back("show_select_saved_game_ui");
        answer_after_frames(1, [answer] { answer(SelectUIStatus::UserClosedUI, nullptr); });
    }
    void show_leaderboards_ui() override { calls.push_back("show_leaderboards_ui"); }
    void show_leaderboard_ui(const std::string&) override { calls.push_back("show_leaderboard_ui"); }
    void report_score(int64_t score, const std::string&, const std::string& tag, std::function<void(bool)> answer) override {
        calls.push_back("report_score");
        reported_scores.push_back(score);
        reported_tags.push_back(tag);
        answer_after_frames(1, [answer] { answer(true); });
    }
    void load_scores(const std::string&, LeaderboardStart, int, LeaderboardCollection, LeaderboardTimeSpan,
                     std::function<void(const LeaderboardScoreData&)> answer) override {
        calls.push_back("load_scores");
        answer_after_frames(1, [answer] { answer(LeaderboardScoreData{}); });
    }
    // The video calls leave no entry in the call record, so count() cannot see them.
    bool is_video_capture_supported() const override { return false; }
    void get_video_capabilities(std::function<void(ResponseStatus, const VideoCapabilities&)> answer) override {
        answer_after_frames(1, [answer] { answer(ResponseStatus::NotSupported, VideoCapabilities{}); });
    }
    void is_video_capture_available(VideoCaptureMode, std::function<void(ResponseStatus, bool)> answer) override {
        answer_after_frames(1, [answer] { answer(ResponseStatus::NotSupported, false); });
    }
    void show_video_capture_overlay() override {}
    void get_video_capture_state(std::function<void(ResponseStatus, const VideoCaptureState&)> answer) override {
        answer_after_frames(1, [answer] { answer(ResponseStatus::NotSupported, VideoCaptureState{}); });
    }

    PlayGamesConfiguration configured;
    // Starts true, so a call of set_debug_log(false) shows up as a change.
    bool debug_log = true;

private:
    Answer next(std::deque<Answer>& queue) {
        if (queue.empty()) return default_answer;
        const Answer a = queue.front();
        queue.pop_front();
        return a;
    }
};
