#pragma once
// The loader tests script, key by key: whether its size can be found out, the bytes left to
// download, the results of its downloads and the clip a load gives. Every request answers after
// `frames` frames of the engine clock; every call is recorded. A key with no script fails all.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "services/remote_asset_loader.hpp"

class ScriptedAssetLoader final : public RemoteAssetLoader {
public:
    struct Script {
        bool size_fails = false;
        int64_t download_size = 0;          // 0: on the device
        std::deque<bool> download_results;  // each download takes the next; none left: success
        engine::AudioClipRef clip;          // null: loads fail
    };
    std::map<std::string, Script> scripts;
    int frames = 1;
    // "initialize", "size <key>", "download <key>", "load <key>", in call order.
    std::vector<std::string> calls;

    std::shared_ptr<AssetRequest> initialize() override;
    std::shared_ptr<AssetRequest> get_download_size(const std::string& key) override;
    std::shared_ptr<AssetRequest> download_dependencies(const std::string& key) override;
    std::shared_ptr<AssetRequest> load_asset(const std::string& key) override;

private:
    std::shared_ptr<AssetRequest> answer(bool succeeded, int64_t bytes = 0, engine::AudioClipRef clip = nullptr);
};
