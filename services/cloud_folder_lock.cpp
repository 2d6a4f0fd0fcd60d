#include "services/cloud_folder_lock.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

CloudFolderLock::CloudFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    const std::filesystem::path path = folder / file_name;
    engine::OpenFile file = engine::open_regular_file(path, O_RDWR | O_CREAT);
    if (!file.is_open()) {
        _problem = path.string() + ": " + file.problem();
        return;
    }
    // Polled rather than blocking: the worker never waits on another game for good.
    const auto until = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(file.fd(), LOCK_EX | LOCK_NB) == 0) {
            _file = std::move(file);
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            _problem = path.string() + ": cannot lock: " + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= until) {
            _problem = path.string() + ": another game has held the lock for more than " + std::to_string(limit.count()) +
                       " ms";
            return;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}
