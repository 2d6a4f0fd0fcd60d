// Song downloads from the store over real transfers: a server of the test's own on 127.0.0.1 and
// the shipped file:// store. Whatever happens, the cache folder ends up holding complete, verified
// songs and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/assets.hpp"
#include "engine/clock.hpp"
#include "engine/folders.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "services/addressable_manager.hpp"
#include "services/addressable_tools.hpp"
#include "services/asset_transfer.hpp"
#include "services/curl_asset_loader.hpp"
#include "tests/support/http_test_server.hpp"
#include "tests/support/game_folders.hpp"

namespace {

using test_support::HttpTestServer;
using Response = HttpTestServer::Response;

// The same size and seed give the same content in every run. Each byte is the low eight bits of
// one draw, so another seed gives a song of equal length that only its checksum tells apart.
std::string bytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::string out(size, '\0');
    for (char& c : out) c = static_cast<char>(generator());
    return out;
}

// Hashing works on a file, so the data takes a detour through a temporary one. The stream is an
// unnamed temporary: it is flushed and closed at the end of its statement, before the hash reads
// the file.
std::string sha256_of(const std::string& data) {
    const auto file = test_support::unique_temp_path("ombrevane-sha.bin");
    std::ofstream(file, std::ios::binary) << data;
    const auto sha = asset_transfer::file_sha256(file);
    std::filesystem::remove(file);
    return *sha;
}

// Steps a routine as a caller's routine would, once per "frame" of a few milliseconds, until it
// ends; the steps taken and the last value.
template <typename T>
struct Outcome {
    // Counts the steps after which the routine still had more to do; the step that ends it is not
    // counted, so a routine that ends at once gives 0.
    int steps = 0;
    std::optional<T> value;
};
template <typename T>
Outcome<T> run_to_end(engine::Routine<T> routine, double timeout_seconds = 20.0) {
    Outcome<T> outcome;
    // The deadline runs on the steady clock, so setting the wall clock does not move it. It is
    // looked at only between steps, and a routine past it is left where it stands with whatever
    // value it has by then.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
    while (routine.step()) {
        ++outcome.steps;
        if (std::chrono::steady_clock::now() > give_up) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    outcome.value = routine.value();
    return outcome;
}

// Two songs in a store served over HTTP, a cache folder of the test's own and a loader with short
// limits (a stalled transfer is given up after 1 s, any transfer after 3 s, the start-up's
// catalogue after 1 s; a failed key is retried after 0.2 s).
class AssetDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        // The cache is a subfolder of the test's own folder, so that a file escaping through ".."
        // would still land inside that folder, where a test can look for it and TearDown removes
        // it.
        cache = test_support::unique_temp_folder("ombrevane-download") / "songs";
        std::filesystem::remove_all(cache);
        // Tests reach the first song as songs[0], so the order matters. Its 300000 bytes are well
        // above the 100000 and 150000 at which some answers break off, which puts those breaks in
        // mid-song.
        songs = {{"song_tide", "tide.ogg", bytes(300000, 1)}, {"song_reef", "reef.ogg", bytes(120000, 2)}};
        // The catalogue has to be on the server before the loader is installed, because installing
        // runs init, and a store that cannot be reached then leaves the loader without sizes.
        serve_catalogue();
        for (const Song& s : songs) server.set("/" + s.file, Response{200, s.data});
        install_loader(server.base_url());
    }
    void TearDown() override {
        // The loader goes first, while its cache folder and the server still exist; the folder is
        // removed once nothing can write into it.
        set_remote_asset_loader(nullptr);
        std::filesystem::remove_all(cache.parent_path());
    }

    // The key is what a reference asks for; the file name serves both as the path on the server
    // and as the name in the cache.
    struct Song {
        std::string key, file, data;
    };

    std::string catalogue_text() const {
        std::string text = "{\"assets\": [";
        for (size_t i = 0; i < songs.size(); ++i)
            text += (i ? ", " : "") + std::string("{\"key\": \"") + songs[i].key + "\", \"file\": \"" + songs[i].file +
                    "\", \"size\": " + std::to_string(songs[i].data.size()) + ", \"sha256\": \"" +
                    sha256_of(songs[i].data) + "\"}";
        return text + "]}";
    }
    void serve_catalogue() { server.set("/catalogue.json", Response{200, catalogue_text()}); }
    void install_loader(const std::string& base_url) { install_loader(base_url, cache); }
    void install_loader(const std::string& base_url, const std::filesystem::path& cache_folder) {
        CurlAssetLoader::Settings settings;
        settings.base_url = base_url;
        settings.cache_folder = cache_folder;
        settings.retry_delay_seconds = 0.2;
        settings.limits.connect_timeout_seconds = 2;
        settings.limits.stall_seconds = 1;
        settings.limits.deadline_seconds = 3;
        settings.catalogue_wait_seconds = 1;
        set_remote_asset_loader(std::make_unique<CurlAssetLoader>(settings));
        run_to_end(AddressableTools::init());
    }
    // The store as SetUp left it, an empty cache and a fresh loader and log.
    void start_again() {
        set_remote_asset_loader(nullptr);
        std::filesystem::remove_all(cache.parent_path());
        server.start();
        serve_catalogue();
        for (const Song& s : songs) server.set("/" + s.file, Response{200, s.data});
        install_loader(server.base_url());
        engine::log::clear_capture();
    }
    bool download(const std::string& key) {
        AssetReference reference(key);
        return run_to_end(AddressableTools::pre_download(reference)).value.value_or(false);
    }
    bool is_downloaded(const std::string& key) {
        AssetReference reference(key);
        return run_to_end(AddressableTools::is_downloaded(reference)).value.value_or(true);
    }
    // The cache folder holds only the given songs, each whole and unchanged.
    void expect_cache_holds(std::vector<std::string> keys, const char* what) {
        std::vector<std::string> expected, found;
        for (const Song& s : songs)
            if (std::find(keys.begin(), keys.end(), s.key) != keys.end()) {
                expected.push_back(s.file);
                std::ifstream in(cache / s.file, std::ios::binary);
                const std::string held((std::istreambuf_iterator<char>(in)), {});
                EXPECT_TRUE(held == s.data) << what << ": " << s.file << " is not the song";
            }
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec))
            found.push_back(entry.path().filename().string());
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << what;
    }

    HttpTestServer server;
    std::filesystem::path cache;
    std::vector<Song> songs;
};

TEST_F(AssetDownloadTest, ADownloadLandsOnlyWhenItArrivedWholeAndUnchanged) {
    const std::string& tide = songs[0].data;
    struct Case {
        const char* what;
        Response response;
        bool downloaded;
    } cases[] = {
        {"success", Response{200, tide}, true},
        {"not found", Response{404, "no such song"}, false},
        {"server error", Response{500, tide}, false},
        {"a truncated body", Response{200, tide, tide.size() / 2}, false},
        {"a wrong checksum", Response{200, bytes(tide.size(), 99)}, false},
        {"a body longer than the catalogue's size", Response{200, tide + "tail"}, false},
        {"a transfer that stalls", Response{200, tide, 100000, Response::After::stall}, false},
        // Never silent for long, but 15 s for the whole song: past the 3 s deadline.
        {"a transfer that trickles on and on", Response{200, tide, std::string::npos, Response::After::close, 2000,
                                                        std::chrono::milliseconds(100)},
         false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(cache);
        server.set("/tide.ogg", c.response);
        EXPECT_EQ(download("song_tide"), c.downloaded) << c.what;
        expect_cache_holds(c.downloaded ? std::vector<std::string>{"song_tide"} : std::vector<std::string>{}, c.what);
        EXPECT_EQ(is_downloaded("song_tide"), c.downloaded) << c.what;
        server.start();  // a stalled answer is held until the server stops
    }
    EXPECT_EQ(remote_asset_loader().live_requests(), 0);
}

// Lines of the capture that contain the fragment.
int logged_lines(const std::string& fragment) {
    int count = 0;
    for (const auto& line : engine::log::captured()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

// A fault that lasts is retried every few seconds for the whole session; the log says it once.
TEST_F(AssetDownloadTest, AFaultIsLoggedOncePerKeyAndReasonHoweverOftenItIsRetried) {
    struct Case {
        const char* what;
        std::function<void(int attempt)> before_attempt;
        std::string logged;  // a fragment of the one line
    } cases[] = {
        {"a cache folder that cannot be written",
         [&](int attempt) {
             if (attempt > 0) return;
             std::filesystem::create_directories(cache.parent_path());
             std::ofstream(cache.parent_path() / "blocker") << "a file, not a folder";
             install_loader(server.base_url(), cache.parent_path() / "blocker" / "songs");
         },
         "song_tide: download failed from " + server.base_url() + "tide.ogg, cannot write in"},
        {"a song cut short at another byte each time",
         [&](int attempt) {
             server.set("/tide.ogg", Response{200, songs[0].data, 1000u + 7000u * static_cast<size_t>(attempt)});
         },
         "song_tide: download failed from " + server.base_url() + "tide.ogg, "},
        {"a song the store does not have", [&](int) { server.set("/tide.ogg", Response{404, "no such song"}); },
         "song_tide: download failed from " + server.base_url() + "tide.ogg, HTTP status 404."},
        {"a store nobody answers", [&](int) { server.stop(); },
         "song_tide: download failed from " + server.base_url() + "tide.ogg, "},
        {"a catalogue that is not one",
         [&](int attempt) {
             if (attempt > 0) return;
             server.set("/catalogue.json", Response{200, "{ not json"});
             install_loader(server.base_url());
         },
         "AssetCatalogue, catalogue.json: not a JSON object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_again();
        for (int attempt = 0; attempt < 3; ++attempt) {
            c.before_attempt(attempt);
            EXPECT_FALSE(download("song_tide"));
        }
        EXPECT_EQ(logged_lines(c.logged), 1);
        EXPECT_EQ(logged_lines("song_tide"), c.logged.find("song_tide") == 0 ? 1 : 0);
        EXPECT_EQ(logged_lines(".part"), 0) << "a temporary file named";
    }

    // A catalogue broken another way is a new fault, said once more; the old one stays said.
    start_again();
    server.set("/catalogue.json", Response{200, "{ not json"});
    install_loader(server.base_url());
    server.set("/catalogue.json", Response{200, R"({"assets": 5})"});
    EXPECT_FALSE(download("song_tide"));
    EXPECT_FALSE(download("song_reef"));
    server.set("/catalogue.json", Response{200, "{ not json"});
    EXPECT_FALSE(download("song_tide"));
    EXPECT_EQ(logged_lines("AssetCatalogue, catalogue.json: not a JSON object."), 1);
    EXPECT_EQ(logged_lines("AssetCatalogue, catalogue.json: \"assets\" is missing or not a list."), 1);
    // Once it is mended the songs come.
    serve_catalogue();
    EXPECT_TRUE(download("song_tide"));
}

// The start-up waits for the catalogue only briefly: a store that trickles it in counts as
// unreachable, and the next download asks for it again.
TEST_F(AssetDownloadTest, TheStartUpWaitsForTheCatalogueOnlyBriefly) {
    // The catalogue dripped a byte every 200 ms: never silent, never done in time.
    server.set("/catalogue.json",
               Response{200, catalogue_text(), std::string::npos, Response::After::close, 1, std::chrono::milliseconds(200)});
    engine::log::clear_capture();
    const auto before = std::chrono::steady_clock::now();
    install_loader(server.base_url());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning,
                                               "AssetLoader, catalogue.json: cannot be read from " + server.base_url() +
                                                   "catalogue.json, not finished within 1 s."));
    EXPECT_FALSE(is_downloaded("song_tide"));
    serve_catalogue();
    EXPECT_TRUE(download("song_tide"));
    EXPECT_TRUE(is_downloaded("song_tide"));
}

TEST_F(AssetDownloadTest, AServerThatStopsMidTransferIsRetriedOnceItIsBack) {
    // The server goes away after half of the 300000 bytes.
    server.set("/tide.ogg", Response{200, songs[0].data, 150000, Response::After::stop_server});
    EXPECT_FALSE(download("song_tide"));
    // The download can fail a moment before the server has finished stopping, so this waits for
    // it, up to 200 times 5 ms, about one second.
    for (int i = 0; i < 200 && server.running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(server.running());
    expect_cache_holds({}, "after the server stopped");
    EXPECT_FALSE(download("song_tide"));  // nobody answers now
    expect_cache_holds({}, "while the server is away");

    // The answer is replaced before the restart; the old one would stop the server half-way again.
    // No new loader is installed, so the one that saw the failures has to recover by itself.
    server.set("/tide.ogg", Response{200, songs[0].data});
    server.start();
    ASSERT_TRUE(server.running());
    EXPECT_TRUE(download("song_tide"));
    expect_cache_holds({"song_tide"}, "after the server came back");
    // A song already whole is not fetched again.
    const int fetched = server.requests("/tide.ogg");
    EXPECT_TRUE(download("song_tide"));
    EXPECT_EQ(server.requests("/tide.ogg"), fetched);
}

TEST_F(AssetDownloadTest, WhatIsOnTheDeviceAndWhatNeedsDownloading) {
    AssetReference invalid("../tide");
    const auto single = run_to_end(AddressableTools::is_downloaded(invalid));
    EXPECT_EQ(single.steps, 1);  // one false, then the end
    // An empty optional is not equal to false, so this also checks that a value was given.
    EXPECT_EQ(single.value, false);
    EXPECT_FALSE(is_downloaded("song_tide"));     // not yet
    EXPECT_FALSE(is_downloaded("song_missing"));  // not in the catalogue
    ASSERT_TRUE(download("song_tide"));
    EXPECT_TRUE(is_downloaded("song_tide"));
    // A song damaged in the cache counts as missing and is downloaded again.
    std::ofstream(cache / "tide.ogg", std::ios::binary | std::ios::in | std::ios::out) << "XXXX";
    // Opening for both input and output overwrites the first four bytes without truncating. The
    // size is still 300000, so only a look at the content can find the damage.
    EXPECT_FALSE(is_downloaded("song_tide"));
    EXPECT_TRUE(download("song_tide"));
    expect_cache_holds({"song_tide"}, "after mending");

    // Without a catalogue (the store unreachable at start) no size is known: nothing counts as
    // on the device, not even a whole song, and downloads wait for the store.
    server.stop();
    install_loader(server.base_url());
    EXPECT_FALSE(is_downloaded("song_tide"));
    EXPECT_FALSE(download("song_reef"));
    server.start();
    // No loader is installed in between: this download has to get the missing catalogue first and
    // then the song.
    EXPECT_TRUE(download("song_reef"));
    // The tide song was not downloaded again; the copy kept in the cache counts once its size and
    // checksum are known.
    EXPECT_TRUE(is_downloaded("song_tide"));
    expect_cache_holds({"song_tide", "song_reef"}, "after the store came back");
    EXPECT_EQ(remote_asset_loader().live_requests(), 0);
}

TEST_F(AssetDownloadTest, TheListDownloadGoesOnPastAFailure) {
    songs.push_back({"song_gone", "gone.ogg", bytes(5000, 3)});
    serve_catalogue();
    server.set("/gone.ogg", Response{404, ""});
    // The loader from SetUp read the catalogue before the third song was added, so a new one is
    // needed.
    install_loader(server.base_url());
    // The failing song stands in the middle, so the request for the last one proves that the list
    // went on.
    const std::vector<AssetReference> references = {AssetReference("song_tide"), AssetReference("song_gone"),
                                                     AssetReference("song_reef")};
    const auto outcome = run_to_end(AddressableTools::pre_download(references));
    // One failure makes the whole result false, although the other two songs land in the cache.
    EXPECT_EQ(outcome.value, false);
    EXPECT_EQ(server.requests("/reef.ogg"), 1);
    expect_cache_holds({"song_tide", "song_reef"}, "after the list");
}

TEST_F(AssetDownloadTest, LoadingGivesTheClipOrNothingAndReleasingLetsItGo) {
    AssetReference reference("song_reef");
    const auto loaded = run_to_end(AddressableTools::asset_load(reference));
    // There are two layers: the optional tells whether the routine gave a value at all, and the
    // value inside is the clip, which may be null.
    ASSERT_TRUE(loaded.value.has_value());
    ASSERT_TRUE(*loaded.value);
    EXPECT_EQ((*loaded.value)->file, cache / "reef.ogg");
    EXPECT_EQ(reference.asset(), *loaded.value);
    EXPECT_EQ(remote_asset_loader().live_requests(), 1);  // held by the reference
    reference.release_asset();
    EXPECT_FALSE(reference.asset());
    EXPECT_EQ(remote_asset_loader().live_requests(), 0);

    server.set("/tide.ogg", Response{404, ""});
    AssetReference failing("song_tide");
    const auto failed = run_to_end(AddressableTools::asset_load(failing));
    // Either no value or a null clip is accepted as a failed load.
    EXPECT_FALSE(failed.value.has_value() && *failed.value);

    // The scene component loads its reference when the scene starts (downloading it first).
    std::filesystem::remove_all(cache);
    engine::Scene scene;
    AddressableManager& manager = scene.create_object("AddressableManager").add_component<AddressableManager>();
    // The reference has to be set before the scene starts, since that is when the component loads
    // it.
    manager.assetReference = AssetReference("song_reef");
    scene.start();
    // No frame loop runs here, so each round begins a clock frame and runs the scene's routines by
    // hand, for at least 10 seconds (5000 times 2 ms) before giving up.
    for (int i = 0; i < 5000 && !manager.addressableClip; ++i) {
        engine::clock().begin_frame();
        scene.run_routines();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(manager.addressableClip);
    EXPECT_EQ(manager.addressableClip->file, cache / "reef.ogg");
}

TEST_F(AssetDownloadTest, RefusedCatalogueEntriesNeverNameAPathOutsideTheCache) {
    // The hash of one byte, matching the size of 1, so that a refused entry is wrong in just one
    // respect.
    const std::string sha = sha256_of("x");
    const AssetCatalogue catalogue = asset_catalogue_parse(
        R"({"assets": [
            {"key": "ok", "file": "ok.ogg", "size": 1, "sha256": ")" + sha + R"("},
            {"key": "up", "file": "../up.ogg", "size": 1, "sha256": ")" + sha + R"("},
            {"key": "root", "file": "/etc/root.ogg", "size": 1, "sha256": ")" + sha + R"("},
            {"key": "hidden", "file": ".hidden", "size": 1, "sha256": ")" + sha + R"("},
            {"key": "a/b", "file": "ab.ogg", "size": 1, "sha256": ")" + sha + R"("},
            {"key": "empty", "file": "empty.ogg", "size": 0, "sha256": ")" + sha + R"("},
            {"key": "huge", "file": "huge.ogg", "size": 1099511627776, "sha256": ")" + sha + R"("},
            {"key": "short", "file": "short.ogg", "size": 1, "sha256": "abc"},
            {"key": "ok", "file": "again.ogg", "size": 1, "sha256": ")" + sha + R"("}
        ]})",
        "catalogue.json");
    // Of nine entries one stays. The other eight fail on a path upwards, an absolute path, a
    // hidden name, a slash in the key, a size of 0, a size of 2^40 bytes, a checksum of three
    // characters and a repeated key.
    ASSERT_EQ(catalogue.entries.size(), 1u);
    EXPECT_EQ(catalogue.entries[0].key, "ok");
    EXPECT_EQ(catalogue.errors.size(), 8u);

    // Served by the store, the escaping entry is left out: its key is not found and nothing is
    // written beside the cache folder.
    server.set("/catalogue.json", Response{200, R"({"assets": [{"key": "song_up", "file": "../up.ogg", "size": 1, "sha256": ")" +
                                                    sha + R"("}]})"});
    server.set("/../up.ogg", Response{200, "x"});
    install_loader(server.base_url());
    EXPECT_FALSE(download("song_up"));
    // Joined to the cache folder, "../up.ogg" would land here, directly in its parent.
    EXPECT_FALSE(std::filesystem::exists(cache.parent_path() / "up.ogg"));
    expect_cache_holds({}, "after a refused entry");
}

TEST_F(AssetDownloadTest, ClosingTheLoaderGivesUpATransferAndLeavesNothing) {
    // A slow store: the song trickles in over seconds.
    server.set("/tide.ogg", Response{200, songs[0].data, std::string::npos, Response::After::close, 4096,
                                     std::chrono::milliseconds(20)});
    AssetReference reference("song_tide");
    engine::Routine<bool> download = AddressableTools::pre_download(reference);
    // Stepped as a caller steps it until the song has begun to arrive: the transfer is under way.
    auto partial_files = [this] {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec))
            count += entry.path().extension() == ".part";
        return count;
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (partial_files() == 0 && std::chrono::steady_clock::now() < give_up) {
        ASSERT_TRUE(download.step()) << "the slow song cannot have arrived yet";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(partial_files(), 1) << "the transfer never began";
    ASSERT_FALSE(download.done());
    const auto before = std::chrono::steady_clock::now();
    set_remote_asset_loader(nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    expect_cache_holds({}, "after closing");
    EXPECT_EQ(partial_files(), 0);
    // The caller's routine ends, the song not downloaded.
    while (download.step()) {
    }
    EXPECT_EQ(download.value(), std::optional<bool>(false));
    // A partial file left by a run that was killed half-way goes at the next start.
    std::ofstream(cache / ".reef.ogg.1-0.part") << "half";
    install_loader(server.base_url());
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(cache / ".reef.ogg.1-0.part", ec));
}

TEST(SongStore, TheDefaultStoreIsTheShippedFolderAsAFileUrl) {
    engine::log::set_stderr_enabled(false);
    const auto assets = engine::assets::folder();
    struct Case {
        std::string setting, url;
    } cases[] = {
        {"music/store", "file://" + (assets / "music/store").lexically_normal().string() + "/"},
        {"", "file://" + (assets / "music/store").lexically_normal().string() + "/"},
        {"/srv/my songs", "file:///srv/my%20songs/"},
        {"http://127.0.0.1:8080/store", "http://127.0.0.1:8080/store/"},
        {"https://songs.example/", "https://songs.example/"},
    };
    for (const Case& c : cases) EXPECT_EQ(store_base_url(c.setting), c.url) << c.setting;

    const test_support::GameFolders folders("ombrevane-store");
    const auto cache = folders.cache();
    set_remote_asset_loader(song_store_loader(engine::assets::path("music/song_store.json")));
    run_to_end(AddressableTools::init());
    for (const char* key : {"song_copper_kites", "song_evening_tiles"}) {
        AssetReference reference(key);
        EXPECT_EQ(run_to_end(AddressableTools::is_downloaded(reference)).value, false) << key;
        EXPECT_EQ(run_to_end(AddressableTools::pre_download(reference)).value, true) << key;
        EXPECT_EQ(run_to_end(AddressableTools::is_downloaded(reference)).value, true) << key;
        const auto clip = run_to_end(AddressableTools::asset_load(reference)).value.value_or(nullptr);
        ASSERT_TRUE(clip) << key;
        EXPECT_GE(clip->length, 60.0) << key;
        reference.release_asset();
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cache / "songs")) files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);
    set_remote_asset_loader(nullptr);

    // A settings file that cannot be read gives the shipped store, with a line saying so.
    engine::log::clear_capture();
    set_remote_asset_loader(song_store_loader("/nonexistent/song_store.json"));
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "SongStore, song_store.json"));
    set_remote_asset_loader(nullptr);
}

}  // namespace
