#include "save/file_replace.hpp"

#include "engine/file_read.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace save {
namespace {

std::runtime_error system_failure(const char* what, const std::string& path) {
    std::string text(what);
    text.append(" ").append(path).append(": ").append(std::strerror(errno));
    return std::runtime_error(text);
}

// Makes the rename itself durable; file systems that cannot sync a folder are left as they are.
void sync_folder_of(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string replacing_temporary_path(const std::string& path) { return path + ".writing"; }

void write_file_replacing(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temporary = replacing_temporary_path(path);
    // Whatever stands at the temporary name (a file left by a crash, a FIFO, a link) goes first, and
    // the file is made new, so the write never opens, waits on or follows something else.
    ::unlink(temporary.c_str());
    engine::OpenFile opened = engine::open_regular_file(temporary, O_WRONLY | O_CREAT | O_EXCL);
    if (!opened.is_open()) throw std::runtime_error("cannot open " + temporary + ": " + opened.problem());
    const int fd = opened.release();  // closed below on every path
    auto give_up = [&](const char* what) {
        const std::runtime_error failure = system_failure(what, temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw give_up("cannot write");
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) throw give_up("cannot flush");
    if (::close(fd) != 0) {
        const std::runtime_error failure = system_failure("cannot close", temporary);
        ::unlink(temporary.c_str());
        throw failure;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::runtime_error failure = system_failure("cannot replace", path);
        ::unlink(temporary.c_str());
        throw failure;
    }
    sync_folder_of(path);
}

}  // namespace save
