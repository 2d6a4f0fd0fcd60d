// The desktop play-games service: scripted sign-in after its delay, the cloud folder's slot
// written through a temporary file and kept whole, the longest-play-time rule between two
// commits, and a slot that holds what no save can be.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"
#include "services/local_play_games.hpp"
#include "tests/support/unique_temp.hpp"
#include "cloud_world.hpp"
#include "tests/support/odd_files.hpp"

namespace {

namespace fs = std::filesystem;

// Bytes the saved data takes, told apart by their play time.
std::vector<uint8_t> save_bytes(int minutes) {
    // The level counts are declared before the tree that points at them, so they outlive it. The
    // play time is set after blank_initialization, on the data that call leaves in the tree. Tests
    // call this twice with the same minutes and compare the results, so equal minutes must give
    // equal bytes.
    FiveLevelsEach counts;
    PersistentDataController tree;
    tree._levels_manager = &counts;
    tree.blank_initialization();
    CloudWorld::set_minutes(*tree._persistent_data, minutes);
    return tree._persistent_data->convert_persistent_data_to_byte_array();
}

// A scene with one service over a cloud folder of its own. The sign_in, open, read and commit
// helpers make a request, run a fixed number of frames and return what the callback left, so a
// test reads like blocking calls. A new instance starts signed out with its folder removed, which
// is why the looped tests build one per case.
struct LocalCloud {
    LocalCloud() {
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        fs::remove_all(folder);
        service = &scene.create_object("LocalPlayGames").add_component<LocalPlayGames>();
        service->_cloud_folder = folder / "cloud";
        service->_sign_in_delay_seconds = 0.5;
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        scene.start();
        service->initialize(PlayGamesConfigurationBuilder().enable_saved_games().build());
        service->activate();
    }
    // A worker may still be writing to the slot when a test ends. Waiting first keeps a late write
    // from meeting or recreating the folder being removed.
    ~LocalCloud() {
        engine::workers().wait_idle();
        fs::remove_all(folder);
    }
    // Waiting for the workers before each step means work queued earlier is finished when the
    // frame runs, however slow the disk is. That is what lets the helpers rely on a small frame
    // count.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::workers().wait_idle();
            backend->step_frame();
        }
    }
    // At sixty frames a second the half-second delay takes about 30 frames, so 40 leave some
    // spare. An optional without a value compares unequal to Success, so a request that got no
    // answer returns false too.
    bool sign_in() {
        std::optional<SignInStatus> answer;
        service->authenticate(true, [&](SignInStatus s) { answer = s; });
        frames(40);
        return answer == SignInStatus::Success;
    }
    SavedGame open(const std::string& name = "gamesave_default",
                   SavedGameRequestStatus* status_out = nullptr) {
        SavedGame game;
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        service->open_with_automatic_conflict_resolution(name, DataSource::ReadCacheOrNetwork,
                                                         ConflictResolutionStrategy::UseLongestPlaytime,
                                                         [&](SavedGameRequestStatus s, SavedGame g) { status = s, game = g; });
        frames(3);
        if (status_out) *status_out = status;
        return game;
    }
    std::vector<uint8_t> read(const SavedGame& game) {
        // The marker byte tells an answer with no bytes from no answer at all: a test expecting an
        // empty slot fails if the 0xEE is still there.
        std::vector<uint8_t> bytes{0xEE};
        service->read_binary_data(game, [&](SavedGameRequestStatus, std::vector<uint8_t> b) { bytes = std::move(b); });
        frames(3);
        return bytes;
    }
    SavedGameRequestStatus commit(const SavedGame& game, int minutes, std::vector<uint8_t> bytes) {
        SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
        service->commit_update(game, {engine::TimeSpan::from_seconds(minutes * 60.0), "Saved game at test"}, std::move(bytes),
                               [&](SavedGameRequestStatus s, SavedGame) { status = s; });
        frames(3);
        return status;
    }
    std::vector<uint8_t> file(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const fs::path folder = test_support::unique_temp_folder("ombrevane-local-cloud");
    engine::Scene scene;
    LocalPlayGames* service = nullptr;
    std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST(LocalPlayGames, SignInAnswersAfterItsDelayWithTheScriptedOutcome) {
    for (const SignInStatus scripted : {SignInStatus::Success, SignInStatus::Canceled, SignInStatus::InternalError}) {
        SCOPED_TRACE(status_name(scripted));
        LocalCloud cloud;
        cloud.service->_sign_in_result = scripted;
        std::optional<SignInStatus> answer;
        cloud.service->authenticate(true, [&](SignInStatus s) { answer = s; });
        cloud.frames(1);
        EXPECT_FALSE(answer) << "not within the request's frame";
        cloud.frames(15);  // a quarter of a second
        EXPECT_FALSE(answer) << "not before the delay";
        // The frames add up to 1, 16 and 46: about 0.27 seconds at the second check, under the
        // delay of 0.5, and about 0.77 at the last, past it.
        cloud.frames(30);
        EXPECT_EQ(answer, scripted);
        EXPECT_EQ(cloud.service->is_authenticated(), scripted == SignInStatus::Success);
    }
}

TEST(LocalPlayGames, ACommittedCopyIsKeptWholeInTheCloudFolderAndReadsBack) {
    LocalCloud cloud;
    ASSERT_TRUE(cloud.sign_in());
    const SavedGame fresh = cloud.open();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->is_open);
    EXPECT_EQ(fresh->total_time_played, engine::TimeSpan{}) << "an empty slot has played nothing";
    EXPECT_TRUE(cloud.read(fresh).empty());

    const std::vector<uint8_t> bytes = save_bytes(42);
    ASSERT_EQ(cloud.commit(fresh, 42, bytes), SavedGameRequestStatus::Success);
    const fs::path slot = cloud.folder / "cloud";
    EXPECT_EQ(cloud.file(slot / "gamesave_default.bin"), bytes);
    const auto description = nlohmann::json::parse(cloud.file(slot / "gamesave_default.json"));
    EXPECT_EQ(description["played_time_ms"], 42u * 60'000u);
    EXPECT_EQ(description["description"], "Saved game at test");
    // Date, hour and minute are fixed, since the few dozen frames run here amount to under a
    // second. Seconds and milliseconds are left open, so a changed frame count does not break the
    // match.
    EXPECT_TRUE(std::regex_match(description["last_modified"].get<std::string>(),
                                 std::regex(R"(2024-01-01T12:00:\d\d\.\d{3}Z)")));
    // A leftover temporary such as gamesave_default.bin.writing has the extension .writing, so it
    // fails this check.
    for (const auto& entry : fs::directory_iterator(slot))
        EXPECT_TRUE(entry.path().extension() == ".bin" || entry.path().extension() == ".json" ||
                    entry.path().filename() == "cloud.lock")
            << entry.path();

    const SavedGame again = cloud.open();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->total_time_played, engine::TimeSpan::from_seconds(42 * 60.0));
    EXPECT_EQ(again->description, "Saved game at test");
    EXPECT_EQ(cloud.read(again), bytes);
}

TEST(LocalPlayGames, OfTwoCopiesOpenedAtOnceTheLongestPlayedStays) {
    struct Case {
        const char* name;
        int first_minutes, second_minutes;
        int kept;
    };
    const Case cases[] = {{"the later commit played less", 50, 20, 50}, {"the later commit played more", 20, 50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalCloud cloud;
        ASSERT_TRUE(cloud.sign_in());
        // Both copies are opened before either commit, so both saw an empty slot and the second
        // commit meets a slot changed since its open.
        const SavedGame here = cloud.open();
        const SavedGame there = cloud.open();  // another device, opened at the same time
        ASSERT_EQ(cloud.commit(here, c.first_minutes, save_bytes(c.first_minutes)), SavedGameRequestStatus::Success);
        // The losing commit answers Success as well. With 50 then 20 minutes the slot keeps the
        // 50, so the status does not tell a caller whose copy stayed.
        ASSERT_EQ(cloud.commit(there, c.second_minutes, save_bytes(c.second_minutes)), SavedGameRequestStatus::Success);
        EXPECT_EQ(cloud.file(cloud.folder / "cloud" / "gamesave_default.bin"), save_bytes(c.kept));
    }
}

// A description that cannot be read gives way to the play time of the bytes beside it, so the
// longest-play rule still protects them, and the next commit writes a new one.
TEST(LocalPlayGames, ADamagedDescriptionGivesWayToTheBytesPlayTimeAndIsRewritten) {
    LocalCloud cloud;
    ASSERT_TRUE(cloud.sign_in());
    const fs::path slot = cloud.folder / "cloud";
    fs::create_directories(slot);
    // This is valid JSON whose play time has the wrong type, so parsing succeeds and the failure
    // comes from reading the field. The temporary stream closes at the end of the statement, so
    // the text is written out before the open.
    std::ofstream(slot / "gamesave_default.json") << "{\"played_time_ms\": \"lots\"}";
    const std::vector<uint8_t> kept = save_bytes(99);
    std::ofstream(slot / "gamesave_default.bin", std::ios::binary).write(reinterpret_cast<const char*>(kept.data()),
                                                                       static_cast<std::streamsize>(kept.size()));
    const SavedGame game = cloud.open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->total_time_played, engine::TimeSpan::from_seconds(99 * 60.0));
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "gamesave_default.json: \"played_time_ms\""));
    EXPECT_EQ(cloud.read(game), kept);

    ASSERT_EQ(cloud.commit(game, 120, save_bytes(120)), SavedGameRequestStatus::Success);
    EXPECT_EQ(nlohmann::json::parse(cloud.file(slot / "gamesave_default.json"))["played_time_ms"], 120u * 60'000u);
    EXPECT_EQ(cloud.open()->total_time_played, engine::TimeSpan::from_seconds(120 * 60.0));

    // A name that is not a plain file name is refused before anything is touched.
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // The player is signed in here, so the refusal is about the name alone. The helper overwrites
    // the status with its own InternalError at first, so BadInputError has to come from the
    // callback.
    EXPECT_FALSE(cloud.open("../escape", &status));
    EXPECT_EQ(status, SavedGameRequestStatus::BadInputError);
}

TEST(LocalPlayGames, SavedGamesNeedASignedInPlayerAndAnOpenCopy) {
    LocalCloud cloud;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    EXPECT_FALSE(cloud.open("gamesave_default", &status));
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
    ASSERT_TRUE(cloud.sign_in());
    SavedGameMetadata closed;
    closed.filename = "gamesave_default";
    EXPECT_EQ(cloud.commit(std::make_shared<const SavedGameMetadata>(closed), 1, {1}), SavedGameRequestStatus::BadInputError);
    EXPECT_FALSE(fs::exists(cloud.folder / "cloud" / "gamesave_default.bin"));
}

// Whatever stands in a slot's files, every request ends with an answer: a folder in the place of
// either file fails the open, as nothing can replace it; anything else is read as unplayed and
// replaced by the commit (a temporary's name taken by a folder is passed by); a lock file that is
// not a file fails the commit, logged.
TEST(LocalPlayGames, AnythingButARegularFileInTheSlotEndsEachRequestWithItsStatus) {
    using test_support::OddFile;
    using Status = SavedGameRequestStatus;
    struct Case {
        std::optional<Status> open, read, commit;  // none: not asked
        const char* logged = "";                   // the error of a failed request
    };
    // A description claiming 99 minutes stands beside the bytes in every case.
    const auto expected = [](const std::string& place, OddFile kind) -> Case {
        const bool folder = kind == OddFile::folder;
        // This place is looked up before the folder check below, so a folder named cloud.lock
        // fails the commit and not the open. Opening and reading succeed whatever stands at the
        // lock's name; the commit is the step that needs it.
        if (place == "cloud.lock") return {Status::Success, Status::Success, Status::InternalError, "could not lock the cloud folder"};
        if (place == "gamesave_default.bin.writing") return {Status::Success, Status::Success, Status::Success};  // a folder is passed by
        // Past the two checks above, the place is one of the slot's own two files, so a folder
        // there fails the open and no game comes back.
        if (folder) return {Status::InternalError, {}, {}, "is a folder, which a save cannot replace"};
        return {Status::Success, Status::Success, Status::Success};
    };
    for (const char* place : {"gamesave_default.json", "gamesave_default.bin", "gamesave_default.bin.writing", "cloud.lock"}) {
        for (const OddFile kind : test_support::all_odd_files) {
            SCOPED_TRACE(std::string(place) + " is " + test_support::odd_file_name(kind));
            // The frames helper waits for the workers without a limit, so a request stuck on an
            // odd file would hang the run. The watchdog is declared before the LocalCloud and so
            // outlives its destructor, which waits as well.
            test_support::Watchdog watchdog(std::string("a slot whose ") + place + " is " + test_support::odd_file_name(kind));
            LocalCloud cloud;
            ASSERT_TRUE(cloud.sign_in());
            const fs::path slot = cloud.folder / "cloud";
            fs::create_directories(slot);
            std::ofstream(slot / "gamesave_default.json") << R"({"played_time_ms": 5940000, "version": 3})";
            // Ten bytes that do not decode stand beside a claim of 5,940,000 ms, or 99 minutes. If
            // the claim were believed, the 10-minute commit below would lose to it.
            std::ofstream(slot / "gamesave_default.bin", std::ios::binary) << std::string(10, 'x');
            test_support::put_odd_file(kind, slot / place);
            const Case c = expected(place, kind);

            // Left without a value so that a missing answer differs from the expected status. The
            // requests go to the service directly because cloud.open() starts at InternalError,
            // which some cases here expect as the answer.
            std::optional<Status> opened, read, committed;
            SavedGame game;
            cloud.service->open_with_automatic_conflict_resolution(
                "gamesave_default", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                [&](Status s, SavedGame g) { opened = s, game = g; });
            cloud.frames(3);
            EXPECT_EQ(opened, c.open);
            if (!game) {
                EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, c.logged));
                continue;
            }
            EXPECT_EQ(game->total_time_played, engine::TimeSpan{}) << "bytes the game cannot read hold no progress";
            cloud.service->read_binary_data(game, [&](Status s, std::vector<uint8_t>) { read = s; });
            cloud.frames(3);
            EXPECT_EQ(read, c.read);
            const std::vector<uint8_t> bytes = save_bytes(10);
            cloud.service->commit_update(game, {engine::TimeSpan::from_seconds(600), "Saved game at test"}, bytes,
                                         [&](Status s, SavedGame) { committed = s; });
            cloud.frames(3);
            EXPECT_EQ(committed, c.commit);
            // The failing commit is the cloud.lock case; elsewhere 600 seconds beat the zero play
            // time and are stored as 600,000 ms.
            if (committed == Status::Success) {
                EXPECT_EQ(cloud.file(slot / "gamesave_default.bin"), bytes);
                EXPECT_EQ(nlohmann::json::parse(cloud.file(slot / "gamesave_default.json"))["played_time_ms"], 600'000u);
            } else {
                EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, c.logged));
            }
        }
    }
}

// The bytes are read within the save file's bound; a copy that does not decode counts as unplayed
// whatever its description claims, so a shorter save replaces it; too many bytes read as none.
TEST(LocalPlayGames, BytesPastTheSaveBoundOrUndecodableCountAsUnplayed) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t read_length;
    };
    // Both reads succeed but differ in length: past the limit the reader gives 0 bytes, while the
    // 10 characters of "not a save" come back as they are although the game cannot decode them.
    const Case cases[] = {
        {"one byte past 16 MB", std::string(PersistentDataController::_save_file_size_limit + 1, '\0'), 0},
        {"bytes that do not decode", "not a save", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalCloud cloud;
        ASSERT_TRUE(cloud.sign_in());
        const fs::path slot = cloud.folder / "cloud";
        fs::create_directories(slot);
        std::ofstream(slot / "gamesave_default.json") << R"({"played_time_ms": 5940000})";
        std::ofstream(slot / "gamesave_default.bin", std::ios::binary) << c.bytes;
        const SavedGame game = cloud.open();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->total_time_played, engine::TimeSpan{});
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "the copy counts as unplayed"));
        std::optional<SavedGameRequestStatus> read;
        // 99 is neither expected length, so an answer that never comes cannot match.
        size_t length = 99;
        cloud.service->read_binary_data(game, [&](SavedGameRequestStatus s, std::vector<uint8_t> b) { read = s, length = b.size(); });
        cloud.frames(3);
        EXPECT_EQ(read, SavedGameRequestStatus::Success);
        EXPECT_EQ(length, c.read_length);
    }
    // A copy the game reads keeps its play time.
    LocalCloud cloud;
    // The counterpart of the cases above: without it, a service that counted every copy as
    // unplayed would pass.
    ASSERT_TRUE(cloud.sign_in());
    ASSERT_EQ(cloud.commit(cloud.open(), 99, save_bytes(99)), SavedGameRequestStatus::Success);
    EXPECT_EQ(cloud.open()->total_time_played, engine::TimeSpan::from_seconds(99 * 60.0));
}

// Work of a stand-in that throws on the worker still ends its request, with the failure's answer.
class ThrowingStandIn final : public ServiceStandIn {
public:
    // The last argument is the answer given when the work throws: the callback gets -1 instead of
    // the exception leaving the worker. The label in front opens the logged line.
    void ask(std::function<void(int)> answer) {
        answer_after_work<int>(
            "ThrowingStandIn, ask", []() -> int { throw std::runtime_error("basic_filebuf::underflow"); }, std::move(answer), -1);
    }
};

TEST(LocalPlayGames, WorkThatThrowsStillEndsTheRequest) {
    LocalCloud cloud;
    auto& stand_in = cloud.scene.create_object("Throwing").add_component<ThrowingStandIn>();
    std::optional<int> answer;
    stand_in.ask([&](int value) { answer = value; });
    cloud.frames(3);
    EXPECT_EQ(answer, -1);
    // The logged line joins the label, ", ex: " and the exception's text, so the cause can be
    // found although the caller sees nothing but -1.
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "ThrowingStandIn, ask, ex: basic_filebuf::underflow."));
}

}  // namespace
