// A song's place in the cache folder taken by something that is not a regular file: the check of
// what is on the device refuses it at once, and a download replaces it where it can and fails,
// with its reason, where it cannot; nothing waits on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "services/asset_transfer.hpp"
#include "tests/support/odd_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::OddFile;

TEST(CacheOddFiles, ASongsPlaceTakenByAnythingButAFileIsNeitherReadNorWaitedOn) {
    asset_transfer::global_init();
    const fs::path folder = test_support::unique_temp_folder("ombrevane-cache-odd");
    const fs::path store = folder / "store";
    fs::create_directories(store);
    const std::string song(5000, 's');
    std::ofstream(store / "tide.ogg", std::ios::binary) << song;
    const auto sha = asset_transfer::file_sha256(store / "tide.ogg");
    ASSERT_TRUE(sha);
    const AssetCatalogueEntry entry{"song_tide", "tide.ogg", static_cast<int64_t>(song.size()), *sha};
    const fs::path target = folder / "songs" / "tide.ogg";

    for (const OddFile kind : test_support::all_odd_files) {
        SCOPED_TRACE(test_support::odd_file_name(kind));
        test_support::Watchdog watchdog(std::string("a cached song that is ") + test_support::odd_file_name(kind));
        test_support::put_odd_file(kind, target);
        EXPECT_FALSE(asset_transfer::file_sha256(target));
        EXPECT_FALSE(asset_transfer::is_complete(target, entry));

        const asset_transfer::Problem problem = asset_transfer::download_verified(
            "file://" + (store / "tide.ogg").string(), target, entry, {}, [] { return false; });
        if (kind == OddFile::folder) {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find("cannot rename onto"), std::string::npos) << *problem;
            EXPECT_TRUE(fs::is_directory(target));
        } else {
            EXPECT_FALSE(problem) << problem.value_or("");
            EXPECT_TRUE(asset_transfer::is_complete(target, entry));
        }
        for (const auto& file : fs::directory_iterator(target.parent_path()))
            EXPECT_EQ(file.path().extension(), ".ogg") << "no temporary file stays: " << file.path();
    }
    fs::remove_all(folder);
}

}  // namespace
