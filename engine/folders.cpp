/*
 * Works out the data and cache folders on first use, keeps them in shared state under a mutex, and
 * tries to create the folder each time it is asked for. A path set beforehand takes the place of
 * the environment lookup.
 */
#include "engine/folders.hpp"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log.hpp"

namespace engine::folders {
namespace {

constexpr const char* app_folder = "ombrevane";

struct State {
    std::mutex mutex;
    std::filesystem::path data;
    std::filesystem::path cache;
};
State& state() {
    static State s;
    return s;
}

std::filesystem::path xdg(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // Only an absolute path counts; otherwise the home folder is the base, or the temporary folder
    // when HOME is unset or empty.
    if (value != nullptr && value[0] == '/') return std::filesystem::path(value) / app_folder;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = (home != nullptr && home[0] != '\0') ? std::filesystem::path(home)
                                                                      : std::filesystem::temp_directory_path();
    return base / fallback / app_folder;
}

// The caller holds the mutex, since slot is part of the shared state; an empty slot means not yet
// chosen.
std::filesystem::path ensure(std::filesystem::path& slot, const char* variable, const char* fallback) {
    if (slot.empty()) slot = xdg(variable, fallback);
    std::error_code ec;
    std::filesystem::create_directories(slot, ec);
    // A failure is only logged, and the path is returned all the same.
    if (ec) log::error("folders, could not create " + slot.string() + ", ex: " + ec.message());
    return slot;
}

}  // namespace

std::filesystem::path data_folder() {
    std::lock_guard lock(state().mutex);
    return ensure(state().data, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path cache_folder() {
    std::lock_guard lock(state().mutex);
    return ensure(state().cache, "XDG_CACHE_HOME", ".cache");
}

void set_data_folder(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    state().data = path;
}

void set_cache_folder(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    state().cache = path;
}

}  // namespace engine::folders
