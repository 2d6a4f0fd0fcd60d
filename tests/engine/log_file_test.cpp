// The log file: a dated line at each run's start, a time stamp on every line, and a bounded size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../support/unique_temp.hpp"
#include "engine/log.hpp"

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

}  // namespace
