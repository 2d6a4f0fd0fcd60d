// Whole-file reads of outside files: a regular file up to the bound is read whole; a missing file is
// told apart from one that is refused, and the bound holds to the byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_read.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileRead;

TEST(FileRead, ReadsRegularFilesUpToTheBoundAndRefusesTheRest) {
    const fs::path folder = test_support::unique_temp_folder("file-read");
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    struct Case {
        const char* name;
        fs::path file;
        FileRead::Outcome outcome;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"at the bound", write("eight", "12345678"), FileRead::Outcome::read, "12345678", ""},
        {"empty", write("empty", ""), FileRead::Outcome::read, "", ""},
        {"one byte over", write("nine", "123456789"), FileRead::Outcome::refused, "",
         "9 bytes, more than the 8 bytes allowed"},
        {"missing", folder / "none", FileRead::Outcome::missing, "", ""},
        {"a folder", folder, FileRead::Outcome::refused, "", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = engine::read_regular_file(c.file, 8);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.is_directory, c.file == folder);
    }
    fs::remove_all(folder);
}

// Whatever stands at the name, neither a read nor an append waits on it or follows it into a device:
// each is refused at once with what is there, and nothing is created in its place.
TEST(FileRead, NothingButARegularFileIsReadOrAppendedTo) {
    using test_support::OddFile;
    const fs::path folder = test_support::unique_temp_folder("file-read-odd");
    struct Case {
        OddFile kind;
        const char* problem;
    } cases[] = {
        {OddFile::fifo, "is a FIFO, not a file"},
        {OddFile::folder, "is a folder, not a file"},
        {OddFile::link_to_dev_zero, "is a character device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test_support::odd_file_name(c.kind));
        test_support::Watchdog watchdog(std::string("reading and appending to ") + test_support::odd_file_name(c.kind));
        const fs::path file = folder / "odd";
        test_support::put_odd_file(c.kind, file);
        const FileRead read = engine::read_regular_file(file, 1024);
        EXPECT_EQ(read.outcome, FileRead::Outcome::refused);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(engine::append_to_regular_file(file, "line\n"), c.problem);
        EXPECT_FALSE(fs::is_regular_file(file));
    }
    // An absent file is created by an append and grows with the next one.
    const fs::path log = folder / "new.log";
    EXPECT_EQ(engine::append_to_regular_file(log, "one\n"), "");
    EXPECT_EQ(engine::append_to_regular_file(log, "two\n"), "");
    EXPECT_EQ(engine::read_regular_file(log, 1024).bytes, "one\ntwo\n");
    fs::remove_all(folder);
}

}  // namespace
