#pragma once
// Loads one song from the store when the scene starts.
#include "engine/audio_device.hpp"
#include "engine/component.hpp"
#include "services/asset_reference.hpp"

class AddressableManager : public engine::Component {
public:
    AssetReference assetReference;
    engine::AudioClipRef addressableClip;

    void on_scene_start() override;

private:
    engine::Routine<> load_clip();
};
