// Whole-file reads of outside files: a regular file up to the bound is read whole; a missing file is
// told apart from one that is refused, and the bound holds to the byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/file_read.hpp"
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

}  // namespace
