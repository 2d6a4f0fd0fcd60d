#pragma once
// Names one downloadable asset by its runtime key and holds it once loaded, until released.
#include <memory>
#include <string>

#include "engine/audio_device.hpp"

class AssetRequest;

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string runtime_key) : _runtime_key(std::move(runtime_key)) {}

    const std::string& runtime_key() const { return _runtime_key; }
    bool runtime_key_is_valid() const;

    // Starts loading through the installed loader. The reference keeps the request, and with it
    // the loaded asset, until release_asset (a load started before is released first).
    std::shared_ptr<AssetRequest> load_asset();
    // The loaded asset: null before a load has succeeded and after release_asset.
    engine::AudioClipRef asset() const;
    void release_asset();

private:
    std::string _runtime_key;
    std::shared_ptr<AssetRequest> _operation;
};
