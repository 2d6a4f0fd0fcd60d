/*
 * Finds the assets folder on first use and keeps it, so the environment, executable location and
 * source tree are searched again only if the stored path is set to empty. One mutex guards that
 * path for both reading and setting. Path building goes through folder(), so a folder set before
 * the first lookup skips the search.
 */
#include "engine/assets.hpp"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/log.hpp"

namespace engine::assets {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path folder;
};
State& state() {
    static State s;
    return s;
}

bool has_assets(const std::filesystem::path& dir) {
    // The error_code overload makes a path that cannot be examined count as false instead of
    // throwing.
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

std::filesystem::path look_up() {
    if (const char* env = std::getenv("OMBREVANE_ASSETS_DIR"); env != nullptr && env[0] != '\0') {
        if (has_assets(env)) return env;
        log::warning(std::string("assets, OMBREVANE_ASSETS_DIR is not a folder: ") + env);
    }
    std::error_code ec;
    auto exe_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (!ec) {
        if (has_assets(exe_dir / "assets")) return exe_dir / "assets";
        if (has_assets(exe_dir.parent_path() / "assets")) return exe_dir.parent_path() / "assets";
    }
#ifdef OMBREVANE_SOURCE_DIR
    if (auto src = std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets"; has_assets(src)) return src;
#endif
    log::error("assets, no assets folder found next to the executable or in the source tree");
    // This fallback is stored like a found folder, so the error is not logged on each call and
    // later paths resolve against the working directory.
    return "assets";
}

}  // namespace

std::filesystem::path folder() {
    std::lock_guard lock(state().mutex);
    if (state().folder.empty()) state().folder = look_up();
    return state().folder;
}

void set_folder(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    state().folder = path;
}

std::filesystem::path path(std::string_view relative) { return folder() / relative; }

std::filesystem::path resolve(const std::string& path) {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : folder() / p;
}

}  // namespace engine::assets
