#pragma once
// A path under the temporary folder that no other test process uses at the same time (several
// test runs may share one machine).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// "shot.png" becomes "<tmp>/shot-<pid>.png".
inline std::filesystem::path unique_temp_path(std::string_view name) {
    const std::filesystem::path given(name);
    return std::filesystem::temp_directory_path() /
           (given.stem().string() + "-" + std::to_string(::getpid()) + given.extension().string());
}

// A folder of this process's own, created on first use: "<tmp>/<name>-<pid>/".
inline std::filesystem::path unique_temp_folder(std::string_view name) {
    const auto folder = unique_temp_path(name);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace test_support
