#pragma once
// Writing a file so that a crash or power loss at any moment leaves either the old file or the new
// one, never a short one: the bytes go to a temporary file in the same folder, are flushed to disk,
// and replace the file by a rename. Something the game cannot remove at the temporary's name (a
// folder) is told once in the log and left alone; the file is then written through another
// temporary name beside it.
#include <cstdint>
#include <span>
#include <string>

namespace save {

// Throws std::runtime_error with the reason; the old file is untouched then.
void write_file_replacing(const std::string& path, std::span<const uint8_t> bytes);

// The temporary file write_file_replacing writes first, unless something stands in its way.
std::string replacing_temporary_path(const std::string& path);

}  // namespace save
