#pragma once
// Transfers of the song store, with libcurl (file://, http:// and https:// only, no redirects),
// and the SHA-256 checks (OpenSSL). Blocking: the loader calls these on its own thread.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "services/asset_catalogue.hpp"

namespace asset_transfer {

struct Limits {
    long connect_timeout_seconds = 10;
    // A transfer that receives nothing for this long is given up.
    long stall_seconds = 15;
    // A transfer not finished this long after it started is given up, however it trickles in.
    long deadline_seconds = 300;
};

// Asked now and then during a transfer; true gives it up.
using Cancel = std::function<bool()>;

// Empty when the transfer did what was asked, else what went wrong, for the log. The same fault
// gives the same text at every attempt (no byte counts, timings or temporary names), so a caller
// can log it once.
using Problem = std::optional<std::string>;

// Once per process, before any transfer (main thread).
void global_init();

// The whole body of the URL, refused beyond max_bytes.
Problem fetch_text(const std::string& url, size_t max_bytes, const Limits& limits, const Cancel& cancel,
                   std::string& body);

// Downloads the URL into a temporary file in the target's folder, checks its size and SHA-256
// against the entry while it arrives and renames it onto the target only when both match. On any
// failure (transfer, HTTP status, size, digest, disk) the temporary file is removed.
Problem download_verified(const std::string& url, const std::filesystem::path& target,
                          const AssetCatalogueEntry& entry, const Limits& limits, const Cancel& cancel);

// The file exists with the entry's size and SHA-256.
bool is_complete(const std::filesystem::path& file, const AssetCatalogueEntry& entry);

// Lower-case hex SHA-256 of the file, none when it cannot be read.
std::optional<std::string> file_sha256(const std::filesystem::path& file);

}  // namespace asset_transfer
