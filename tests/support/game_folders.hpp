#pragma once
// The game's data and cache folders in a temporary folder of the test's own. When the object goes
// both are put back to their defaults before the folder is removed, so no later test of the
// process writes into a folder that is gone (which would make it again and leave it behind).
#include <filesystem>
#include <string_view>

#include "engine/folders.hpp"
#include "tests/support/unique_temp.hpp"

namespace test_support {

class GameFolders {
public:
    explicit GameFolders(std::string_view name = "ombrevane-game") : _folder(name) {
        engine::folders::set_data_folder(data());
        engine::folders::set_cache_folder(cache());
    }
    ~GameFolders() {
        engine::folders::set_data_folder({});
        engine::folders::set_cache_folder({});
    }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    const std::filesystem::path& path() const { return _folder.path(); }
    std::filesystem::path data() const { return _folder / "data"; }
    std::filesystem::path cache() const { return _folder / "cache"; }
    void keep() { _folder.keep(); }

private:
    TemporaryFolder _folder;
};

}  // namespace test_support
