/*
 * Passes each line to the capture, then to standard error and the log file where these are in use,
 * all under one mutex so that lines from several threads do not mix. The shared state lives in one
 * State, and the helpers that take it expect the caller to hold the lock already. The file's size
 * is counted as lines are written; reaching the limit triggers a rotation, both after a write and
 * when set_file opens a file that earlier runs filled.
 */
#include "engine/log.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/file_read.hpp"

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    bool to_stderr = true;
    OpenFile file;
    std::filesystem::path file_path;
    std::uintmax_t file_size = 0;
    std::uintmax_t file_limit = default_file_limit;
    // Steady time, so a change of the system clock cannot make the stamps jump; the readable date
    // is kept separately.
    std::chrono::steady_clock::time_point run_start;
    std::string run_start_date;
    std::vector<Line> capture;
};

State& state() {
    // Built on first use, which C++ makes thread-safe, so code that logs during static
    // initialisation finds it ready.
    static State s;
    return s;
}

const char* level_name(Level level) {
    switch (level) {
        case Level::info: return "info";
        case Level::warning: return "warning";
        case Level::error: return "error";
    }
    return "info";
}

std::string local_date_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

void file_write(State& s, const std::string& line) {
    std::string ignored;
    write_all(s.file.fd(), line.data(), line.size(), ignored);
    // Counts the whole line whatever write_all reports; its failure text is dropped.
    s.file_size += line.size();
}

std::filesystem::path older_path(const State& s) {
    std::filesystem::path older = s.file_path;
    // Appends to the name itself, so "game.log" gives "game.log.1"; the /= operator would name an
    // entry inside a folder.
    older += ".1";
    return older;
}

// Only a regular file (or a new one) takes the log; appended to, never waited on.
OpenFile open_log_file(const std::filesystem::path& path, bool cut) {
    // Appending keeps the lines of earlier runs, while cutting empties a file that rotation could
    // not rename.
    return open_regular_file(path, O_WRONLY | O_CREAT | (cut ? O_TRUNC : O_APPEND));
}

// Moves the full file aside as "<name>.1" and starts an empty one. Returns why the old lines could not
// be moved (they are gone then), or an empty text.
std::string rotate(State& s) {
    s.file.close();
    std::error_code error;
    std::filesystem::rename(s.file_path, older_path(s), error);
    // Where the file cannot move, it starts over: the log stays bounded either way.
    s.file = open_log_file(s.file_path, true);
    s.file_size = 0;
    // Tells only of the rename. Reopening can fail separately, so callers also test is_open()
    // before they write.
    return error ? error.message() : std::string();
}

// The first line of a file that begins after a rotation.
std::string rotated_start_line(const State& s, const std::string& move_failure) {
    const std::string older = older_path(s).filename().string();
    if (move_failure.empty()) return "==== run started " + s.run_start_date + ", continued from " + older + " ====\n";
    return "==== run started " + s.run_start_date + ", the earlier lines could not be moved to " + older + " (" +
           move_failure + ") and are gone ====\n";
}

// A line of the log itself, for standard error and the capture (the mutex is held).
void note(State& s, Level level, const std::string& text) {
    // Stands in for write(), which would lock the same non-recursive mutex again and hang.
    s.capture.push_back({level, text});
    if (s.to_stderr) std::fprintf(stderr, "[%s] %s\n", level_name(level), text.c_str());
}

}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.capture.push_back({level, std::string(text)});
    if (s.to_stderr) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.run_start).count();
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "+%.3fs [", seconds);
        // For example, a warning 12.3456 seconds into the run reads "+12.346s [warning] text".
        file_write(s, stamp + std::string(level_name(level)) + "] " + std::string(text) + '\n');
        // Tested after writing, so the line that crosses the limit stays in the old file: with a
        // limit of 100, a size of 90 and a 15-byte line, the file ends at 105 and then moves
        // aside.
        if (s.file_size >= s.file_limit) {
            const std::string failure = rotate(s);
            if (s.file.is_open()) file_write(s, rotated_start_line(s, failure));
        }
    }
}

void info(std::string_view text) { write(Level::info, text); }
void warning(std::string_view text) { write(Level::warning, text); }
void error(std::string_view text) { write(Level::error, text); }

void set_stderr_enabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().to_stderr = enabled;
}

void set_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.file_path = path;
    // The file is closed by now, so write() skips this sink until a later call opens one.
    if (path.empty()) return;
    s.file_limit = max_bytes;
    s.run_start = std::chrono::steady_clock::now();
    s.run_start_date = local_date_now();
    s.file = open_log_file(path, false);
    if (!s.file.is_open()) {
        note(s, Level::warning, "ombrevane, the log file " + path.string() + " cannot be used, " + s.file.problem() +
                                    "; this run logs to standard error only.");
        return;
    }
    struct stat status {};
    // Lines from earlier runs count towards the limit; if the size cannot be read, counting starts
    // at 0.
    s.file_size = ::fstat(s.file.fd(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    if (s.file_size >= s.file_limit) {  // earlier runs filled it
        const std::string failure = rotate(s);
        if (!s.file.is_open()) return;
        // After a clean move the new file begins with this run, so the ordinary start line below
        // fits. After a failed one, the line saying that the earlier text is lost replaces it, and
        // the return avoids a second start line.
        if (!failure.empty()) {
            file_write(s, rotated_start_line(s, failure));
            return;
        }
    }
    file_write(s, "==== run started " + s.run_start_date + " ====\n");
}

std::vector<Line> captured() {
    std::lock_guard lock(state().mutex);
    // The copy is made while the lock is held, so the caller can read it as other threads go on
    // logging.
    return state().capture;
}

void clear_capture() {
    std::lock_guard lock(state().mutex);
    state().capture.clear();
}

bool captured_contains(std::string_view fragment) {
    std::lock_guard lock(state().mutex);
    // An empty fragment matches the first line, so the answer is then false only for an empty
    // capture.
    for (const Line& line : state().capture)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool captured_contains(Level level, std::string_view fragment) {
    std::lock_guard lock(state().mutex);
    for (const Line& line : state().capture)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine::log
