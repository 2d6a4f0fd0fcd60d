/*
 * Answers asset requests from per-key scripts, timed by the engine's frame counter instead of real
 * transfers. A call is first recorded, then its outcome is decided from the script, and answer
 * wraps that outcome in a tracked request that reports running until its frame comes. Tests
 * therefore have to advance the clock to see results, and release requests to bring the live count
 * down.
 */
#include "services/scripted_asset_loader.hpp"

#include "engine/clock.hpp"

namespace {

// The result is fixed at creation; only the moment it shows depends on the clock.
class ScriptedRequest final : public AssetRequest {
public:
    ScriptedRequest(uint64_t due_frame, AsyncStatus result, int64_t bytes, engine::AudioClipRef clip)
        : _due(due_frame), _result(result), _bytes(bytes), _clip(std::move(clip)) {}
    // Compares with >= so that a request polled after its due frame still has its answer.
    AsyncStatus status() override { return engine::clock().frame_count() >= _due ? _result : AsyncStatus::running; }
    int64_t download_size() const override { return _bytes; }
    engine::AudioClipRef asset() const override { return _clip; }

private:
    uint64_t _due;
    AsyncStatus _result;
    int64_t _bytes;
    engine::AudioClipRef _clip;
};

}  // namespace

std::shared_ptr<AssetRequest> ScriptedAssetLoader::answer(bool succeeded, int64_t bytes, engine::AudioClipRef clip) {
    // With frames at 1, a request made in frame 10 is running in frame 10 and answers from frame
    // 11; with 0 it is done at once.
    const uint64_t due = engine::clock().frame_count() + static_cast<uint64_t>(frames);
    return track(std::make_shared<ScriptedRequest>(due, succeeded ? AsyncStatus::succeeded : AsyncStatus::failed, bytes,
                                                   std::move(clip)));
}

std::shared_ptr<AssetRequest> ScriptedAssetLoader::initialize() {
    calls.push_back("initialize");
    return answer(true);
}

std::shared_ptr<AssetRequest> ScriptedAssetLoader::get_download_size(const std::string& key) {
    calls.push_back("size " + key);
    const auto it = scripts.find(key);
    if (it == scripts.end() || it->second.size_fails) return answer(false);
    return answer(true, it->second.download_size);
}

std::shared_ptr<AssetRequest> ScriptedAssetLoader::download_dependencies(const std::string& key) {
    calls.push_back("download " + key);
    const auto it = scripts.find(key);
    if (it == scripts.end()) return answer(false);
    Script& script = it->second;
    bool result = true;
    // Results are consumed one per download, so {false, true} scripts a failure followed by a
    // successful retry.
    if (!script.download_results.empty()) {
        result = script.download_results.front();
        script.download_results.pop_front();
    }
    // Takes effect with the call, not when the answer falls due, so a size request made in between
    // already gets 0. A failed download keeps its bytes.
    if (result) script.download_size = 0;
    return answer(result);
}

std::shared_ptr<AssetRequest> ScriptedAssetLoader::load_asset(const std::string& key) {
    calls.push_back("load " + key);
    const auto it = scripts.find(key);
    // The end check must come first, before the iterator is read. Bytes left to download do not
    // matter here: a clip in the script is enough.
    const bool loads = it != scripts.end() && it->second.clip;
    return answer(loads, 0, loads ? it->second.clip : nullptr);
}
