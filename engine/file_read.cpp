/*
 * Opens, reads and appends to regular files, turning each failure into words for the caller
 * instead of throwing an error of its own. Both read_regular_file and append_to_regular_file go
 * through open_regular_file, which tests the type on the open descriptor, so the file checked is
 * the very one used afterwards. OpenFile owns that descriptor, and early returns rely on its
 * destructor to close it. A failed open travels as an OpenFile with descriptor -1 and a problem
 * text, so callers test it before using fd().
 */
#include "engine/file_read.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Leaves bytes empty and is_directory false; the one caller that knows about folders sets that
// flag afterwards.
FileRead refused(std::string problem) {
    FileRead result;
    result.outcome = FileRead::Outcome::refused;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
OpenFile::OpenFile(OpenFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _problem(std::move(other._problem)),
      _is_directory(other._is_directory),
      _is_missing(other._is_missing) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    // Without this test, a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        _fd = std::exchange(other._fd, -1);
        _problem = std::move(other._problem);
        _is_directory = other._is_directory;
        _is_missing = other._is_missing;
    }
    return *this;
}

OpenFile::~OpenFile() { close(); }

bool OpenFile::close() {
    // With nothing open, the answer repeats the stored outcome: a close that failed before still
    // returns false.
    if (_fd < 0) return _problem.empty();
    // The member becomes -1 before the result is known, so a failed close is never tried again on
    // a number the system may have reused. EINTR counts as closed for the same reason.
    const int result = ::close(std::exchange(_fd, -1));
    if (result != 0 && errno != EINTR) {
        _problem = std::string("cannot close: ") + std::strerror(errno);
        return false;
    }
    return true;
}

OpenFile open_regular_file(const std::filesystem::path& file, int flags) {
    // O_NONBLOCK: opening a FIFO with no one at the other end (or a device) must not wait.
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const int cause = errno;
        // With O_CREAT, ENOENT means the folder is missing: not a file that is simply absent.
        if (cause == ENOENT && (flags & O_CREAT) == 0) {
            OpenFile missing(-1, "missing");
            missing._is_missing = true;
            return missing;
        }
        if (cause == EISDIR) return OpenFile(-1, "is a folder, not a file", true);
        // Writing to a FIFO with no reader fails with ENXIO: say what is there.
        if (cause == ENXIO) return OpenFile(-1, "is a FIFO, not a file");
        return OpenFile(-1, std::string("cannot open: ") + std::strerror(cause));
    }
    // Takes ownership before the checks, so the failure returns below also close fd.
    OpenFile opened(fd, "");
    struct stat status {};
    if (::fstat(fd, &status) != 0) return OpenFile(-1, std::string("cannot read its status: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode)) {
        opened.close();
        return OpenFile(-1, std::string("is ") + kind_of(status.st_mode) + ", not a file", S_ISDIR(status.st_mode));
    }
    // Reads and writes of a regular file do not wait on anyone; plain blocking I/O from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return opened;
}

bool write_all(int fd, const void* bytes, size_t size, std::string& problem) {
    const char* data = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
        // A write may take only part: of 10 bytes, if 4 go out, the next call starts at offset 4
        // with 6 left.
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string append_to_regular_file(const std::filesystem::path& file, std::string_view bytes) {
    OpenFile out = open_regular_file(file, O_WRONLY | O_APPEND | O_CREAT);
    if (!out.is_open()) return out.problem();
    std::string problem;
    if (!write_all(out.fd(), bytes.data(), bytes.size(), problem)) return problem;
    // Closed explicitly because some file systems report a write error only at close, and the
    // destructor would drop it.
    if (!out.close()) return out.problem();
    return {};
}

FileRead read_regular_file(const std::filesystem::path& file, size_t max_bytes) {
    const OpenFile in = open_regular_file(file, O_RDONLY);
    // Tested before is_open, since a missing file is not open either; a default FileRead already
    // says missing.
    if (in.is_missing()) return FileRead{};
    if (!in.is_open()) {
        FileRead result = refused(in.problem());
        result.is_directory = in.is_directory();
        return result;
    }
    const int fd = in.fd();
    struct stat status {};
    if (::fstat(fd, &status) != 0) return refused(std::string("cannot read its status: ") + std::strerror(errno));
    if (static_cast<unsigned long long>(status.st_size) > max_bytes) {
        return refused(std::to_string(status.st_size) + " bytes, more than the " + std::to_string(max_bytes) +
                       " bytes allowed");
    }

    FileRead result;
    result.outcome = FileRead::Outcome::read;
    // Read on to the end, not just the stated size, but never past the bound: a file that grows
    // while it is read is refused as well.
    size_t got = 0;
    // The spare byte lets the end show without growing the buffer: a 10-byte file gets 11, the
    // first read can return 10 and the next returns 0.
    result.bytes.resize(static_cast<size_t>(status.st_size) + 1);
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > max_bytes) return refused("grew beyond the " + std::to_string(max_bytes) + " bytes allowed");
            // Here got is at most max_bytes, so the buffer always gains at least one byte; a
            // zero-length read would look like the end of the file. With a bound of 100 and 11
            // bytes filled, it grows to 101, and filling that proves the file too big.
            result.bytes.resize(std::min(max_bytes + 1, got + 65536));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refused(std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > max_bytes) return refused("grew beyond the " + std::to_string(max_bytes) + " bytes allowed");
    result.bytes.resize(got);
    return result;
}

}  // namespace engine
