#pragma once
// Writing a file so that a crash or power loss at any moment leaves either the old file or the new
// one, never a short one: the bytes go to a temporary file in the same folder, are flushed to disk,
// and replace the file by a rename.
#include <cstdint>
#include <span>
#include <string>

namespace save {

// Throws std::runtime_error with the reason; the old file is untouched then.
void write_file_replacing(const std::string& path, std::span<const uint8_t> bytes);

// The temporary file write_file_replacing writes first.
std::string replacing_temporary_path(const std::string& path);

}  // namespace save
