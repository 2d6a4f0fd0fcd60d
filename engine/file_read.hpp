#pragma once
// Reading a whole file that comes from outside the program (the save file, content files) without
// ever blocking or running away: the file is opened without blocking, only a regular file is read,
// and one larger than the caller's bound is refused before anything is read. A FIFO, a device such
// as /dev/zero, a folder or a huge sparse file in the file's place is refused, not waited on.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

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

// An open file descriptor that closes itself; or, when it could not be opened (or was not a regular
// file), the reason in words.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(int fd, std::string problem, bool is_directory = false)
        : _fd(fd), _problem(std::move(problem)), _is_directory(is_directory) {}
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    ~OpenFile();

    bool is_open() const { return _fd >= 0; }
    int fd() const { return _fd; }
    // Missing (when not created) reads "missing".
    const std::string& problem() const { return _problem; }
    bool is_missing() const { return _is_missing; }
    bool is_directory() const { return _is_directory; }
    // Closes now; false with the reason in problem() when the close reports a failure.
    bool close();
    // Hands the descriptor over (to a stream that closes it).
    int release() { return std::exchange(_fd, -1); }

private:
    friend OpenFile open_regular_file(const std::filesystem::path&, int);
    int _fd = -1;
    std::string _problem;
    bool _is_directory = false;
    bool _is_missing = false;
};

// Opens with the open(2) flags plus O_NONBLOCK and O_CLOEXEC (new files get mode 0644), and keeps the
// file open only when it is a regular file: a FIFO without a writer or reader, a device behind a
// link, a folder, are refused at once instead of waited on.
OpenFile open_regular_file(const std::filesystem::path& file, int flags);

// Writes every byte (short writes retried); false with the reason in problem.
bool write_all(int fd, const void* bytes, size_t size, std::string& problem);

// Appends the bytes to a regular file, created when absent; the reason when it cannot, else empty.
std::string append_to_regular_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
