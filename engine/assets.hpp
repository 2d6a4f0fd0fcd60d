#pragma once
// Where the game's authored content lives. Looked up once, in this order: a folder set by the
// program (command line), $OMBREVANE_ASSETS_DIR, an "assets" folder next to the executable (or one
// level up, for a build tree), and the source tree the program was built from.
#include <filesystem>
#include <string_view>

namespace engine::assets {

std::filesystem::path folder();
void set_folder(const std::filesystem::path& path);
// folder() / relative; the path is not checked for existence.
std::filesystem::path path(std::string_view relative);
// An absolute path as it is, a relative one under the assets folder.
std::filesystem::path resolve(const std::string& path);

}  // namespace engine::assets
