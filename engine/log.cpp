#include "engine/log.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    bool to_stderr = true;
    std::ofstream file;
    std::vector<Line> capture;
};

State& state() {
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

}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.capture.push_back({level, std::string(text)});
    if (s.to_stderr) {
        std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << level_name(level) << "] " << text << '\n';
        s.file.flush();
    }
}

void info(std::string_view text) { write(Level::info, text); }
void warning(std::string_view text) { write(Level::warning, text); }
void error(std::string_view text) { write(Level::error, text); }

void set_stderr_enabled(bool enabled) {
    std::lock_guard lock(state().mutex);
    state().to_stderr = enabled;
}

void set_file(const std::filesystem::path& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

std::vector<Line> captured() {
    std::lock_guard lock(state().mutex);
    return state().capture;
}

void clear_capture() {
    std::lock_guard lock(state().mutex);
    state().capture.clear();
}

bool captured_contains(std::string_view fragment) {
    std::lock_guard lock(state().mutex);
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
