#pragma once
// The application's data folder ($XDG_DATA_HOME/ombrevane, default ~/.local/share/ombrevane) and
// cache folder ($XDG_CACHE_HOME/ombrevane, default ~/.cache/ombrevane). Both can be set (command
// line, tests); each is created on first use.
#include <filesystem>

namespace engine::folders {

std::filesystem::path data_folder();
std::filesystem::path cache_folder();
void set_data_folder(const std::filesystem::path& path);
void set_cache_folder(const std::filesystem::path& path);

}  // namespace engine::folders
