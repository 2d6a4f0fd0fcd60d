#include "save/file_replace.hpp"

#include "engine/file_read.hpp"
#include "engine/log.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace save {
namespace {

// Other names tried, in this order, while something the game cannot remove stands at the usual one.
constexpr int other_temporaries = 8;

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

// Whatever stands at the name (a file left by a crash, a FIFO, a link) goes first, and the file is
// made new, so the write never opens, waits on or follows something else. A folder stays: it is
// not ours. `in_the_way` tells whether something is still there after the attempt.
engine::OpenFile open_new_temporary(const std::string& temporary, bool& in_the_way) {
    ::unlink(temporary.c_str());
    engine::OpenFile opened = engine::open_regular_file(temporary, O_WRONLY | O_CREAT | O_EXCL);
    struct stat status {};
    in_the_way = !opened.is_open() && ::lstat(temporary.c_str(), &status) == 0;
    return opened;
}

// Each name is told about once a run, not at every save.
void tell_in_the_way(const std::string& temporary, const std::string& path, const std::string& instead) {
    static std::mutex mutex;
    static std::set<std::string> told;
    {
        std::lock_guard lock(mutex);
        if (!told.insert(temporary).second) return;
    }
    struct stat status {};
    const bool folder = ::lstat(temporary.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    engine::log::warning(std::string(folder ? "A folder" : "Something the game cannot remove") + " stands at " +
                         temporary + ", where " + path + " is written first; it is left as it is and the file is " +
                         "written through " + instead + " instead.");
}

// The temporary file to write, open: the usual name, or another one beside it.
engine::OpenFile open_temporary(const std::string& path, std::string& temporary) {
    const std::string usual = replacing_temporary_path(path);
    bool in_the_way = false;
    temporary = usual;
    engine::OpenFile opened = open_new_temporary(temporary, in_the_way);
    for (int n = 2; !opened.is_open() && in_the_way && n < 2 + other_temporaries; ++n) {
        temporary = usual + "-" + std::to_string(n);
        opened = open_new_temporary(temporary, in_the_way);
        if (opened.is_open()) tell_in_the_way(usual, path, temporary);
    }
    if (!opened.is_open()) throw std::runtime_error("cannot open " + temporary + ": " + opened.problem());
    return opened;
}

}  // namespace

std::string replacing_temporary_path(const std::string& path) { return path + ".writing"; }

void write_file_replacing(const std::string& path, std::span<const uint8_t> bytes) {
    std::string temporary;
    engine::OpenFile opened = open_temporary(path, temporary);
    const int fd = opened.release();  // closed below on every path
    // Only the temporary made here is removed, never whatever stood in its place.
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
