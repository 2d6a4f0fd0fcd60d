// A writer killed at random moments during its saves always leaves a save file that loads.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "save/persistent_data_encoding.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

// Forks a writer process forty times on one save path, kills it with SIGKILL after a pseudo-random
// delay and decodes what the path then holds. The folder outlives the loop, so a round starts from
// whatever the killed writer of the round before left. read_bytes loads the whole file for the
// decoder; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(SaveCrashSafety, KilledWriterAlwaysLeavesAReadableFile) {
    const test_support::TemporaryFolder folder("ombrevane-crash");
    const std::string path = (folder / "b50ab2be3875eee6").string();
    std::mt19937 random(20240101);
    int killed_mid_write = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int ready_pipe[2];
        ASSERT_EQ(pipe(ready_pipe), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            dup2(ready_pipe[1], STDOUT_FILENO);
            close(ready_pipe[0]);
            execl(SAVE_CRASH_WRITER, SAVE_CRASH_WRITER, path.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent's write end must be closed before the read: with it open, a writer that dies
        // early would leave the read waiting instead of giving end of file.
        close(ready_pipe[1]);
        char ready[6] = {};
        const ssize_t got = read(ready_pipe[0], ready, sizeof ready);
        close(ready_pipe[0]);
        // The six bytes are "ready" and its newline; the delay is then 0 to 14,999 microseconds.
        if (got == static_cast<ssize_t>(sizeof ready)) usleep(static_cast<useconds_t>(random() % 15'000));
        kill(writer, SIGKILL);
        int status = 0;
        // Killing and reaping come before the assertions, so a failed round leaves no process
        // behind.
        waitpid(writer, &status, 0);
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof ready)) << "the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status));

        if (std::filesystem::exists(path + ".writing")) ++killed_mid_write;
        std::shared_ptr<PersistentDataRecords::PersistentData> tree;
        ASSERT_NO_THROW(tree = save::decode_persistent_data(read_bytes(path)));
        EXPECT_EQ(tree->_header, PersistentDataRecords::_magic_header);
        EXPECT_EQ(tree->_persistent_data_version, PersistentDataRecords::_persistent_data_current_version);
        EXPECT_EQ(tree->_footer, PersistentDataRecords::_magic_footer);
    }
    std::printf("[          ] killed in the middle of a write %d times of 40\n", killed_mid_write);
}
