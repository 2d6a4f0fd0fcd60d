#pragma once
// Things that are not regular files, put where the game expects one of its files, and a watchdog
// that fails the test process when the game hangs on one instead of refusing it.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

enum class OddFile { fifo, folder, link_to_dev_zero };

inline const char* odd_file_name(OddFile kind) {
    switch (kind) {
        case OddFile::fifo: return "a FIFO";
        case OddFile::folder: return "a folder";
        case OddFile::link_to_dev_zero: return "a link to /dev/zero";
    }
    return "?";
}

inline constexpr OddFile all_odd_files[] = {OddFile::fifo, OddFile::folder, OddFile::link_to_dev_zero};

// Replaces whatever is at path (its folder is created).
inline void put_odd_file(OddFile kind, const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::filesystem::remove_all(path, ignored);
    switch (kind) {
        case OddFile::fifo: ::mkfifo(path.c_str(), 0644); break;
        case OddFile::folder: std::filesystem::create_directory(path); break;
        case OddFile::link_to_dev_zero: std::filesystem::create_symlink("/dev/zero", path); break;
    }
}

// Ends the process with a failure when it is still alive `limit` after construction: a test
// that would hang on a blocked file fails instead, naming what it was doing.
class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(20))
        : _thread([this, what = std::move(what), limit] {
              std::unique_lock lock(_mutex);
              if (_wake.wait_for(lock, limit, [this] { return _done; })) return;
              std::fprintf(stderr, "WATCHDOG: %s did not end within %lld s\n", what.c_str(),
                           static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(3);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _done = false;
    std::thread _thread;
};

}  // namespace test_support
