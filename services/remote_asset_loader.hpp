#pragma once
// The remote asset loader the downloadable songs come through. It answers with requests that the
// main thread polls once per frame (running, succeeded or failed); nothing it does makes the main
// thread wait: transfers, checks and file work run on a thread of the loader's own.
//
// The loader installed by default has no store: every request fails. The scene installs the song
// store's loader (services/curl_asset_loader.hpp); tests install a scripted one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio_device.hpp"

enum class AsyncStatus { running, succeeded, failed };

class RemoteAssetLoader;

class AssetRequest {
public:
    virtual ~AssetRequest() = default;
    // Main thread only.
    virtual AsyncStatus status() = 0;
    bool is_done() { return status() != AsyncStatus::running; }
    // Bytes still to download (a size request), once succeeded.
    virtual int64_t download_size() const { return 0; }
    // The loaded clip (a load request), once succeeded.
    virtual engine::AudioClipRef asset() const { return nullptr; }

private:
    friend class RemoteAssetLoader;
    const RemoteAssetLoader* _tracked_by = nullptr;
};

// A request that has its answer from the start.
class FinishedRequest final : public AssetRequest {
public:
    explicit FinishedRequest(AsyncStatus status, int64_t download_size = 0) : _status(status), _size(download_size) {}
    AsyncStatus status() override { return _status; }
    int64_t download_size() const override { return _size; }

private:
    AsyncStatus _status;
    int64_t _size;
};

class RemoteAssetLoader {
public:
    virtual ~RemoteAssetLoader() = default;

    // Reads the store's catalogue.
    virtual std::shared_ptr<AssetRequest> initialize() = 0;
    // Bytes of the key still to download: 0 once the file is on the device, complete and verified.
    // Fails when the key is unknown or the catalogue could not be read.
    virtual std::shared_ptr<AssetRequest> get_download_size(const std::string& key) = 0;
    // Downloads the key's file into the cache; succeeds at once when it is there already.
    virtual std::shared_ptr<AssetRequest> download_dependencies(const std::string& key) = 0;
    // The key's song as a streamed clip, downloaded first when it is not on the device.
    virtual std::shared_ptr<AssetRequest> load_asset(const std::string& key) = 0;

    // The asset-pack delivery's download size. The desktop has no asset packs: 0 bytes, at once.
    std::shared_ptr<AssetRequest> asset_pack_download_size(const std::string& key);

    // Gives a request back. Requests of initialize, get_download_size, download_dependencies and
    // load_asset count as live until released (tests read the count); a request of another loader
    // (one installed before) is let go without counting.
    void release(const std::shared_ptr<AssetRequest>& request);
    int live_requests() const { return _live; }

protected:
    // Counts a new request as live and hands it on.
    std::shared_ptr<AssetRequest> track(std::shared_ptr<AssetRequest> request);

private:
    int _live = 0;
};

// A runtime key is a plain name: 1 to 64 of A-Z a-z 0-9 _ -, so it can never name a path.
bool is_valid_runtime_key(std::string_view key);

RemoteAssetLoader& remote_asset_loader();
// Installs a loader (null: the one with no store); returns the one installed before.
std::unique_ptr<RemoteAssetLoader> set_remote_asset_loader(std::unique_ptr<RemoteAssetLoader> loader);
