#pragma once
// The music's steps over the remote asset loader. Each operation is a routine: the caller steps it
// once per frame (or awaits it from a routine of its own) until it ends, then reads the last value
// it produced. Failures show only in those values; the loader logs what went wrong.
//
// The references must outlive the routines given them.
#include <vector>

#include "engine/audio_device.hpp"
#include "engine/routine.hpp"
#include "services/asset_reference.hpp"

class AddressableTools {
public:
    // Ends once the loader is initialised (its catalogue read or found unreadable).
    static engine::Routine<> init();
    // false while running; finally true when nothing of the reference is left to download. A key
    // that is not valid gives a single false; so does a size that could not be found out.
    static engine::Routine<bool> is_downloaded(const AssetReference& reference);
    // false while running; finally true when the download succeeded. The request is released.
    static engine::Routine<bool> pre_download(const AssetReference& reference);
    // Every reference in turn, each also after one failed; finally true when all succeeded.
    static engine::Routine<bool> pre_download(const std::vector<AssetReference>& references);
    // An empty clip while running; the loaded clip on success. On failure the last value stays
    // empty. The reference keeps the asset loaded until its release_asset.
    static engine::Routine<engine::AudioClipRef> asset_load(AssetReference& reference);
};
