#pragma once
// Reading a whole file that comes from outside the program (the save file, content files) without
// ever blocking or running away: the file is opened without blocking, only a regular file is read,
// and one larger than the caller's bound is refused before anything is read. A FIFO, a device such
// as /dev/zero, a folder or a huge sparse file in the file's place is refused, not waited on.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    enum class Outcome { read, missing, refused };
    Outcome outcome = Outcome::missing;
    std::string bytes;     // the whole file when read
    std::string problem;   // why it was refused, in words
    bool is_directory = false;

    bool is_read() const { return outcome == Outcome::read; }
};

FileRead read_regular_file(const std::filesystem::path& file, size_t max_bytes);

}  // namespace engine
