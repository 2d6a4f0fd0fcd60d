// The log file: a dated line at each run's start, a time stamp on every line, and a bounded size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../support/unique_temp.hpp"
#include "engine/log.hpp"
#include "../support/odd_files.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::regex run_start(R"(==== run started \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4} ====)");
const std::regex stamped(R"(\+\d+\.\d{3}s \[(info|warning|error)\] .*)");

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        folder = test_support::unique_temp_folder("ombrevane-log");
        file = folder / "ombrevane.log";
        older = folder / "ombrevane.log.1";
    }
    void TearDown() override {
        engine::log::set_file({});
        fs::remove_all(folder);
    }
    fs::path folder, file, older;
};

TEST_F(LogFileTest, EachRunStartsWithADatedLineAndEveryLineIsStamped) {
    for (int run = 0; run < 2; ++run) {
        engine::log::set_file(file);
        engine::log::info("first line of run " + std::to_string(run));
        engine::log::error("second line");
    }
    engine::log::set_file({});
    const auto lines = lines_of(file);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t run : {0u, 3u}) {
        EXPECT_TRUE(std::regex_match(lines[run], run_start)) << lines[run];
        EXPECT_TRUE(std::regex_match(lines[run + 1], stamped)) << lines[run + 1];
        EXPECT_TRUE(std::regex_match(lines[run + 2], stamped)) << lines[run + 2];
    }
    EXPECT_NE(lines[1].find("[info] first line of run 0"), std::string::npos);
    EXPECT_NE(lines[5].find("[error] second line"), std::string::npos);
    EXPECT_FALSE(fs::exists(older));
}

// A full file moves aside once, mid-run or at a run's start; the log stays near its limit.
TEST_F(LogFileTest, AFullFileMovesAsideAndTheLogStaysBounded) {
    constexpr std::uintmax_t limit = 2'000;
    const std::string text(90, 'x');
    engine::log::set_file(file, limit);
    for (int i = 0; i < 100; ++i) engine::log::info(text);
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LT(fs::file_size(file), limit);
    EXPECT_LT(fs::file_size(older), limit + 200);
    const auto current = lines_of(file);
    ASSERT_FALSE(current.empty());
    EXPECT_NE(current[0].find(", continued from ombrevane.log.1 ===="), std::string::npos) << current[0];
    EXPECT_EQ(current[0].rfind("==== run started ", 0), 0u);

    // A new run finds the file past the limit (as a run with a larger limit may leave it).
    engine::log::set_file({});
    std::ofstream(file, std::ios::trunc) << std::string(3'000, 'y');
    engine::log::set_file(file, limit);
    engine::log::info("new run");
    EXPECT_EQ(fs::file_size(older), 3'000u);
    const auto fresh = lines_of(file);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_TRUE(std::regex_match(fresh[0], run_start)) << fresh[0];
    EXPECT_NE(fresh[1].find("new run"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "ombrevane.log.2"));
}

// A rotation that cannot move the full file aside says so at the top of the new one.
TEST_F(LogFileTest, ARotationThatCannotMoveTheOldLogSaysSo) {
    constexpr std::uintmax_t limit = 2'000;
    fs::create_directories(older / "kept");  // a folder with something in it takes the older name
    engine::log::set_file(file, limit);
    for (int i = 0; i < 30; ++i) engine::log::info(std::string(90, 'x'));
    EXPECT_TRUE(fs::is_directory(older));
    const auto lines = lines_of(file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("==== run started ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(", the earlier lines could not be moved to ombrevane.log.1 ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(") and are gone ===="), std::string::npos) << lines[0];
    EXPECT_LT(fs::file_size(file), limit);
}

// Anything but a regular file in the log's place is left alone: the run logs without it, and says
// why once.
TEST_F(LogFileTest, AnythingButARegularFileInItsPlaceIsLeftAlone) {
    for (const test_support::OddFile kind : test_support::all_odd_files) {
        SCOPED_TRACE(test_support::odd_file_name(kind));
        test_support::Watchdog watchdog(std::string("a log file that is ") + test_support::odd_file_name(kind));
        test_support::put_odd_file(kind, file);
        engine::log::clear_capture();
        engine::log::set_file(file);
        engine::log::info("a line");
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning,
                                                   "ombrevane, the log file " + file.string() + " cannot be used, is "));
        EXPECT_FALSE(fs::is_regular_file(file));
        engine::log::set_file({});
    }
}

}  // namespace
