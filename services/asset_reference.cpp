/*
 * Ties one runtime key to at most one request at a time, taken from the remote asset loader and
 * handed back on release.
 */
#include "services/asset_reference.hpp"

#include "services/remote_asset_loader.hpp"

bool AssetReference::runtime_key_is_valid() const { return is_valid_runtime_key(_runtime_key); }

std::shared_ptr<AssetRequest> AssetReference::load_asset() {
    release_asset();
    _operation = remote_asset_loader().load_asset(_runtime_key);
    return _operation;
}

engine::AudioClipRef AssetReference::asset() const {
    if (!_operation || _operation->status() != AsyncStatus::succeeded) return nullptr;
    return _operation->asset();
}

void AssetReference::release_asset() {
    // Makes a repeated release harmless, and lets load_asset call this before a first load.
    if (!_operation) return;
    remote_asset_loader().release(_operation);
    _operation.reset();
}
