/*
 * Opens a file once, checks through the open descriptor that it is a regular file within the
 * bound, then reads it to the end. File problems come back in the result: missing when open
 * reports ENOENT, otherwise refused with a reason.
 */
#include "engine/file_read.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Starts from a new result, so bytes already read are not handed out with a refusal.
FileRead refused(std::string problem) {
    FileRead result;
    result.outcome = FileRead::Outcome::refused;
    result.problem = std::move(problem);
    return result;
}

}  // namespace

FileRead read_regular_file(const std::filesystem::path& file, size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO with no writer (or a device) must not wait.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead{};
        return refused(std::string("cannot open: ") + std::strerror(errno));
    }
    // Closes the descriptor on each of the returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    // Asks the descriptor, not the path, so the file checked is the one read even if the path is
    // replaced meanwhile.
    if (::fstat(fd, &status) != 0) return refused(std::string("cannot read its status: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode)) {
        FileRead result = refused(std::string("is ") + kind_of(status.st_mode) + ", not a file");
        result.is_directory = S_ISDIR(status.st_mode);
        return result;
    }
    if (static_cast<unsigned long long>(status.st_size) > max_bytes) {
        return refused(std::to_string(status.st_size) + " bytes, more than the " + std::to_string(max_bytes) +
                       " bytes allowed");
    }

    FileRead result;
    result.outcome = FileRead::Outcome::read;
    // Read on to the end, not just the stated size, but never past the bound: a file that grows
    // while it is read is refused as well.
    size_t got = 0;
    // One spare byte lets the end show without growing the buffer: a 10-byte file fills 10 of 11,
    // and the next read returns 0.
    result.bytes.resize(static_cast<size_t>(status.st_size) + 1);
    for (;;) {
        if (got == result.bytes.size()) {
            if (got > max_bytes) return refused("grew beyond the " + std::to_string(max_bytes) + " bytes allowed");
            // Stops at one byte above the bound, enough to tell a file that is too long from one
            // that fits exactly.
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
