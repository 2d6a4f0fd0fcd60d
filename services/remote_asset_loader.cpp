/*
 * Holds the one installed loader and keeps the count of live requests. Until a store is installed,
 * a fallback answers with requests that have already failed, so callers always have a loader and
 * need no null check. track marks a request with its loader and raises the count; release clears
 * the mark and lowers it.
 */
#include "services/remote_asset_loader.hpp"

#include <algorithm>

namespace {

// The loader before a store is installed: nothing can be found.
class NoStoreLoader final : public RemoteAssetLoader {
public:
    // Failed requests are tracked as well, so callers release them like those of a real store and
    // the count stays balanced.
    std::shared_ptr<AssetRequest> initialize() override { return track(failed()); }
    std::shared_ptr<AssetRequest> get_download_size(const std::string&) override { return track(failed()); }
    std::shared_ptr<AssetRequest> download_dependencies(const std::string&) override { return track(failed()); }
    std::shared_ptr<AssetRequest> load_asset(const std::string&) override { return track(failed()); }

private:
    static std::shared_ptr<AssetRequest> failed() { return std::make_shared<FinishedRequest>(AsyncStatus::failed); }
};

std::unique_ptr<RemoteAssetLoader>& installed() {
    // Built on first use, so the fallback is in place however early a caller asks for the loader.
    static std::unique_ptr<RemoteAssetLoader> loader = std::make_unique<NoStoreLoader>();
    return loader;
}

}  // namespace

// Not tracked: the request keeps a null mark, so it never counts as live and release ignores it.
std::shared_ptr<AssetRequest> RemoteAssetLoader::asset_pack_download_size(const std::string&) {
    return std::make_shared<FinishedRequest>(AsyncStatus::succeeded, 0);
}

std::shared_ptr<AssetRequest> RemoteAssetLoader::track(std::shared_ptr<AssetRequest> request) {
    request->_tracked_by = this;
    ++_live;
    return request;
}

void RemoteAssetLoader::release(const std::shared_ptr<AssetRequest>& request) {
    // Clearing the mark below makes a second release of the same request stop here, so the count
    // drops only once.
    if (!request || request->_tracked_by != this) return;
    request->_tracked_by = nullptr;
    --_live;
}

bool is_valid_runtime_key(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    // Spelled-out ranges keep the test independent of the locale and refuse dots, slashes and
    // spaces.
    return std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

RemoteAssetLoader& remote_asset_loader() { return *installed(); }

std::unique_ptr<RemoteAssetLoader> set_remote_asset_loader(std::unique_ptr<RemoteAssetLoader> loader) {
    if (!loader) loader = std::make_unique<NoStoreLoader>();
    // After the swap, loader holds the previous one and ownership passes to the caller. If the
    // caller drops it, references obtained earlier from remote_asset_loader() dangle.
    std::swap(installed(), loader);
    return loader;
}
