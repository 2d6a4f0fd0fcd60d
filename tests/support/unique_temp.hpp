#pragma once
// Paths and folders under the temporary folder that no other test process, and no other test of
// this one, uses at the same time (several test runs may share one machine, and a case run after
// another in one process must not find what the first left).
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

// "shot.png" becomes "<tmp>/shot-<pid>.png".
inline std::filesystem::path unique_temp_path(std::string_view name) {
    const std::filesystem::path given(name);
    return std::filesystem::temp_directory_path() /
           (given.stem().string() + "-" + std::to_string(::getpid()) + given.extension().string());
}

// A folder of this process's own, created on first use: "<tmp>/<name>-<pid>/". The caller removes it.
inline std::filesystem::path unique_temp_folder(std::string_view name) {
    const auto folder = unique_temp_path(name);
    std::filesystem::create_directories(folder);
    return folder;
}

// A folder of the test's own, "<tmp>/<name>-<pid>-<n>", made empty and removed with everything in
// it when the object goes (at the end of the test, also when an assertion ends it early).
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view name = "ombrevane-test") {
        static std::atomic<unsigned> made{0};
        _path = unique_temp_path(name);
        _path += "-" + std::to_string(made++);
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!_kept) std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    operator const std::filesystem::path&() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }
    // Left in place for a person to look at.
    void keep() { _kept = true; }

private:
    std::filesystem::path _path;
    bool _kept = false;
};

}  // namespace test_support
