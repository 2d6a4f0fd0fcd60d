#pragma once
// Several games on one machine may share a cloud folder (two profiles, a synchronised folder): a
// commit holds this exclusive lock on the folder while it reads the slot again and writes its two
// files, so a description always tells of the bytes beside it. The lock is a file in the folder,
// locked with flock and released when the object goes. Taken on the worker thread only: it may wait
// for another game's commit, for a bounded time.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/file_read.hpp"

class CloudFolderLock {
public:
    static constexpr const char* file_name = "cloud.lock";
    // Another game's commit takes milliseconds; one that holds the lock longer than this is stuck.
    // Kept below the quit's wait for the save, which may be queued behind this commit.
    static constexpr std::chrono::milliseconds wait_limit{2000};

    // Creates the lock file when absent; only a regular file is locked.
    explicit CloudFolderLock(const std::filesystem::path& folder, std::chrono::milliseconds limit = wait_limit);
    bool is_held() const { return _file.is_open(); }
    // Why the lock was not taken, naming the lock file.
    const std::string& problem() const { return _problem; }

private:
    engine::OpenFile _file;
    std::string _problem;
};
