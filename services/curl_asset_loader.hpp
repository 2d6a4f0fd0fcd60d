#pragma once
// The desktop's remote asset loader: a catalogue and the asset files at a base URL (file://,
// http:// or https://), downloaded with libcurl into the cache folder on a thread of the loader's
// own. A file counts as on the device when it is in the cache folder with the catalogue's size
// and SHA-256; a download lands there only once both were checked. A key whose transfer failed
// waits retry_delay_seconds before its next one, so a store that cannot be reached is not asked
// again every frame. Failures are logged once per key and reason, and each distinct fault of the
// catalogue once. Start-up waits only catalogue_wait_seconds for the catalogue: past that the
// store counts as unreachable, and the next download asks for the catalogue again.
#include <filesystem>
#include <memory>
#include <string>

#include "services/asset_transfer.hpp"
#include "services/remote_asset_loader.hpp"

namespace engine {
class WorkerPool;
}

class CurlAssetLoader final : public RemoteAssetLoader {
public:
    struct Settings {
        std::string base_url;  // "catalogue.json" and the files are found under it
        std::filesystem::path cache_folder;
        double retry_delay_seconds = 5.0;
        long catalogue_wait_seconds = 3;
        asset_transfer::Limits limits;
    };
    explicit CurlAssetLoader(Settings settings);
    // Gives up the transfer under way and joins the loader's thread.
    ~CurlAssetLoader() override;

    std::shared_ptr<AssetRequest> initialize() override;
    std::shared_ptr<AssetRequest> get_download_size(const std::string& key) override;
    std::shared_ptr<AssetRequest> download_dependencies(const std::string& key) override;
    std::shared_ptr<AssetRequest> load_asset(const std::string& key) override;

    struct Shared;
    struct Job;

private:
    std::shared_ptr<Job> submit(void (*task)(Shared&, Job&, const std::string&), const std::string& key);

    std::shared_ptr<Shared> _shared;
    std::unique_ptr<engine::WorkerPool> _thread;
};

// The base URL setting as the loader takes it: a value with a scheme as it is, a folder (a
// relative one under the assets folder) as its file:// URL; always ending with "/".
std::string store_base_url(const std::string& setting);

// The song store of the settings file ({"base_url": ...}), downloading into <cache folder>/songs.
// A missing or malformed file is logged and gives the store folder shipped in the assets.
std::unique_ptr<RemoteAssetLoader> song_store_loader(const std::filesystem::path& settings_file);
