#include "services/cloud_folder_lock.hpp"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A wait in the kernel's queue for the lock, on a thread of its own: the lock goes to the waiters
// as it is let go, which polling would not promise, and the commit waits on it only up to its
// limit. Abandoned, the thread closes the file once it has the lock, letting go at once.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done_signal;
    bool is_done = false;
    bool is_abandoned = false;
    int error = 0;
};

}  // namespace

CloudFolderLock::CloudFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    const std::filesystem::path path = folder / file_name;
    engine::OpenFile file = engine::open_regular_file(path, O_RDWR | O_CREAT);
    if (!file.is_open()) {
        _problem = path.string() + ": " + file.problem();
        return;
    }
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
        _file = std::move(file);
        return;
    }
    if (errno != EWOULDBLOCK) {
        _problem = path.string() + ": cannot lock: " + std::strerror(errno);
        return;
    }
    const auto wait = std::make_shared<LockWait>();
    const int fd = file.release();  // the waiting thread's until it is done
    std::thread([wait, fd] {
        int result = 0;
        do {
            result = ::flock(fd, LOCK_EX);
        } while (result != 0 && errno == EINTR);
        const std::lock_guard guard(wait->mutex);
        wait->error = result == 0 ? 0 : errno;
        wait->is_done = true;
        if (wait->is_abandoned) ::close(fd);
        wait->done_signal.notify_all();
    }).detach();
    std::unique_lock guard(wait->mutex);
    if (!wait->done_signal.wait_for(guard, limit, [&] { return wait->is_done; })) {
        wait->is_abandoned = true;
        _problem = path.string() + ": another game has held the lock for more than " + std::to_string(limit.count()) + " ms";
        return;
    }
    _file = engine::OpenFile(fd, "");
    if (wait->error != 0) {
        _problem = path.string() + ": cannot lock: " + std::strerror(wait->error);
        _file.close();
    }
}
