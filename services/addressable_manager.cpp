/*
 * Starts a routine with the scene that polls a song's load each frame, then keeps its clip.
 */
#include "services/addressable_manager.hpp"

#include "services/remote_asset_loader.hpp"

void AddressableManager::on_scene_start() { start_routine(load_clip()); }

engine::Routine<> AddressableManager::load_clip() {
    const auto request = assetReference.load_asset();
    while (!request->is_done()) co_await engine::next_frame();
    addressableClip = request->asset();
}
