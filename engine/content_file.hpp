#pragma once
// What every content loader shares: reading a file whole, and reporting a malformed entry as one
// error line that names the loader, the file and the entry, kept for the caller as well.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

// Far above any content file of the game; a bigger one is taken as damaged.
inline constexpr size_t max_file_bytes = 16 * 1024 * 1024;

// The file's bytes, or none when it cannot be opened or read, is not a regular file or is bigger
// than max_file_bytes (engine/file_read.hpp).
std::optional<std::string> read_file_text(const std::filesystem::path& file);

// Logs "<loader>, <where>: <problem>." as an error and appends the same line to errors.
void report(std::vector<std::string>& errors, std::string_view loader, std::string_view where,
            std::string_view problem);

}  // namespace engine::content
