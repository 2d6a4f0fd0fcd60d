/*
 * Turns the remote loader's requests into routines that check for completion once per step. Those
 * with a result yield a placeholder while they wait, so a value counts only when the routine has
 * ended.
 */
#include "services/addressable_tools.hpp"

#include "services/remote_asset_loader.hpp"

engine::Routine<> AddressableTools::init() {
    const auto request = remote_asset_loader().initialize();
    while (!request->is_done()) co_await engine::next_frame();
    remote_asset_loader().release(request);
}

engine::Routine<bool> AddressableTools::is_downloaded(const AssetReference& reference) {
    // Answered before any request is made, so this path has nothing to release.
    if (!reference.runtime_key_is_valid()) {
        co_yield false;
        co_return;
    }
    const auto size = remote_asset_loader().get_download_size(reference.runtime_key());
    while (!size->is_done()) co_yield false;
    const auto pack_size = remote_asset_loader().asset_pack_download_size(reference.runtime_key());
    while (!pack_size->is_done()) co_yield false;
    remote_asset_loader().release(size);
    // A size that could not be found out (no catalogue, no network) leaves the song to download.
    const bool known = size->status() == AsyncStatus::succeeded && pack_size->status() == AsyncStatus::succeeded;
    // Both sizes must be known and add up to zero: 0 and 0 give true, 0 and 500 give false.
    co_yield known && size->download_size() + pack_size->download_size() == 0;
}

engine::Routine<bool> AddressableTools::pre_download(const AssetReference& reference) {
    const auto request = remote_asset_loader().download_dependencies(reference.runtime_key());
    while (!request->is_done()) co_yield false;
    // Read before the release, so the final yield no longer needs the request.
    const bool result = request->status() == AsyncStatus::succeeded;
    remote_asset_loader().release(request);
    co_yield result;
}

engine::Routine<bool> AddressableTools::pre_download(const std::vector<AssetReference>& references) {
    bool result = true;
    for (const AssetReference& reference : references) {
        // Stepped by hand so that one song's true is not passed on as the answer for the whole
        // list. An empty list yields true at the first step.
        engine::Routine<bool> one = pre_download(reference);
        while (one.step()) co_yield false;
        result = result && one.value().value_or(false);
    }
    co_yield result;
}

engine::Routine<engine::AudioClipRef> AddressableTools::asset_load(AssetReference& reference) {
    const auto request = reference.load_asset();
    while (!request->is_done()) co_yield nullptr;
    if (request->status() == AsyncStatus::succeeded) co_yield reference.asset();
}
