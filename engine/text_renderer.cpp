/*
 * Loads fonts by path through a cache shared by all callers and guarded by a mutex, so one path
 * gives one shared Font.
 */
#include "engine/text_renderer.hpp"

#include <map>
#include <mutex>
#include <system_error>

#include "engine/assets.hpp"
#include "engine/log.hpp"

namespace engine {

FontRef load_font(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, FontRef> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const std::filesystem::path file = assets::resolve(path);
    std::error_code ec;
    FontRef font;
    if (std::filesystem::is_regular_file(file, ec)) font = std::make_shared<Font>(Font{std::filesystem::path(path).stem().string(), file});
    else log::error("font, no such file: " + file.string());
    // A null result is cached too, so a missing file is reported once and not looked for again.
    loaded[path] = font;
    return font;
}

}  // namespace engine
