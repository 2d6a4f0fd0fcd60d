// Two games on one machine share a cloud folder (two profiles): each commits save after save while
// the other does. Read under the folder's lock, the slot always holds one save with the
// description of that save, its play time never goes back, no commit fails, and the longest play
// is what stays.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "save/persistent_data_encoding.hpp"
#include "services/cloud_folder_lock.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

namespace fs = std::filesystem;

pid_t start_writer(const fs::path& cloud, uint32_t first_ms, uint32_t step_ms, int rounds) {
    const std::string first = std::to_string(first_ms), step = std::to_string(step_ms), count = std::to_string(rounds);
    const pid_t writer = fork();
    if (writer == 0) {
        execl(CLOUD_COMMIT_WRITER, CLOUD_COMMIT_WRITER, cloud.c_str(), first.c_str(), step.c_str(), count.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return writer;
}

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The slot as a third game would read it, under the folder's lock: the description's play time and
// the play time of the bytes, or nothing before the first commit.
struct Pair {
    uint64_t described_ms = 0;
    uint64_t saved_ms = 0;
};
std::optional<Pair> read_pair(const fs::path& cloud) {
    const int lock = ::open((cloud / CloudFolderLock::file_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (lock < 0) return std::nullopt;
    ::flock(lock, LOCK_SH);
    const std::string description = file_text(cloud / "gamesave_default.json");
    const std::string bytes = file_text(cloud / "gamesave_default.bin");
    ::close(lock);
    if (description.empty() && bytes.empty()) return std::nullopt;
    Pair pair;
    const nlohmann::json root = nlohmann::json::parse(description, nullptr, false);
    if (root.is_object() && root.contains("played_time_ms") && root["played_time_ms"].is_number_unsigned())
        pair.described_ms = root["played_time_ms"].get<uint64_t>();
    const std::span<const uint8_t> saved(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (save::is_acceptable_save(saved))
        pair.saved_ms = static_cast<uint64_t>(save::decode_persistent_data(saved)->get_total_play_time().total_milliseconds());
    return pair;
}

TEST(CloudFolderSharing, TwoGamesCommittingAtOnceKeepEachPairWholeAndTheLongerPlay) {
    const fs::path cloud = test_support::unique_temp_folder("ombrevane-shared-cloud") / "cloud";
    fs::remove_all(cloud);
    fs::create_directories(cloud);
    test_support::Watchdog watchdog("two games committing to one cloud folder", std::chrono::seconds(120));
    constexpr int rounds = 150;
    // Their play times interleave: each is ahead of the other in turn, as their speeds vary.
    const pid_t writers[] = {start_writer(cloud, 1000, 1000, rounds), start_writer(cloud, 1500, 1000, rounds)};
    ASSERT_GT(writers[0], 0);
    ASSERT_GT(writers[1], 0);

    int exits[2] = {-1, -1};
    int running = 2, samples = 0, mismatches = 0, set_backs = 0;
    uint64_t last_ms = 0;
    while (running > 0) {
        if (const auto pair = read_pair(cloud)) {
            ++samples;
            if (pair->described_ms != pair->saved_ms) ++mismatches;
            if (pair->described_ms < last_ms) ++set_backs;
            last_ms = std::max(last_ms, pair->described_ms);
        }
        for (int i = 0; i < 2; ++i) {
            int status = 0;
            if (exits[i] == -1 && ::waitpid(writers[i], &status, WNOHANG) == writers[i]) {
                exits[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
                --running;
            }
        }
        ::usleep(500);
    }
    EXPECT_EQ(exits[0], 0) << "a commit failed";
    EXPECT_EQ(exits[1], 0) << "a commit failed";
    EXPECT_EQ(mismatches, 0) << "of " << samples << " readings, a description told of other bytes";
    EXPECT_EQ(set_backs, 0) << "of " << samples << " readings, the play time went back";
    const auto last = read_pair(cloud);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->described_ms, 1500u + (rounds - 1) * 1000u);
    EXPECT_EQ(last->saved_ms, last->described_ms);
    fs::remove_all(cloud.parent_path());
}

// A game that holds the lock (stuck mid-commit) is waited for only up to the limit: the commit then
// fails, and the worker is free again. Once it lets go, the lock is taken.
TEST(CloudFolderSharing, ALockHeldElsewhereIsWaitedForOnlyUpToItsLimit) {
    const fs::path cloud = test_support::unique_temp_folder("ombrevane-locked-cloud");
    test_support::Watchdog watchdog("a wait for the cloud folder's lock");
    {
        const CloudFolderLock held(cloud);
        ASSERT_TRUE(held.is_held()) << held.problem();
        const CloudFolderLock second(cloud, std::chrono::milliseconds(50));
        EXPECT_FALSE(second.is_held());
        EXPECT_NE(second.problem().find("cloud.lock: another game has held the lock for more than 50 ms"), std::string::npos)
            << second.problem();
    }
    // The given-up wait gets the lock first, and lets go of it at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const CloudFolderLock after(cloud, std::chrono::milliseconds(50));
    EXPECT_TRUE(after.is_held()) << after.problem();
    fs::remove_all(cloud);
}

}  // namespace
