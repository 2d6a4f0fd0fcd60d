#pragma once
// Engine log: info, warning and error lines. Sinks: standard error (on by default), a file (set once
// the data folder is known) and an in-memory capture that tests read. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { info, warning, error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

void set_stderr_enabled(bool enabled);
// The size past which the log file moves aside.
inline constexpr std::uintmax_t default_file_limit = 1024 * 1024;
// Appends lines to this file from now on: first a dated line that marks the start of the run, then
// each line stamped with the seconds since that start. Once the file passes max_bytes it becomes
// "<name>.1" (replacing an older one) and a new file begins, so the log never holds much more than
// twice the limit. An empty path closes the file.
void set_file(const std::filesystem::path& path, std::uintmax_t max_bytes = default_file_limit);

// The capture keeps every line since the last clear.
std::vector<Line> captured();
void clear_capture();
// True when a captured line contains the fragment (at the given level, or any level).
bool captured_contains(std::string_view fragment);
bool captured_contains(Level level, std::string_view fragment);

}  // namespace engine::log
