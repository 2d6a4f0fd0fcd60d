/*
 * Queues declared clips on the calling thread and decodes them in worker jobs, which share a
 * counter and a stop flag with the loader.
 */
#include "engine/audio_clip_loader.hpp"

#include "engine/worker_pool.hpp"

namespace engine {

AudioClipLoader::AudioClipLoader() : _state(std::make_shared<State>()) {}

AudioClipLoader::~AudioClipLoader() { stop(); }

AudioClipRef AudioClipLoader::add(const std::filesystem::path& file) {
    for (const auto& clip : _queued)
        if (clip->file == file) return clip;
    std::shared_ptr<AudioClip> clip = audio_device().declare_clip(file);
    if (clip && !clip->is_ready()) _queued.push_back(clip);
    return clip;
}

void AudioClipLoader::start() {
    AudioDevice* device = &audio_device();
    for (std::shared_ptr<AudioClip>& clip : _queued) {
        // The job owns the state and the clip, so it can still run after the loader is gone.
        loading_workers().run([state = _state, clip, device] {
            {
                // Checking and counting under one lock means stop() either waits for this job or
                // makes it return.
                std::lock_guard lock(state->mutex);
                if (state->stopped) return;
                ++state->decoding;
            }
            // Runs unlocked so that clips decode in parallel.
            audio_clip_finished(*clip, device->decode_clip(*clip));
            {
                std::lock_guard lock(state->mutex);
                --state->decoding;
            }
            state->idle.notify_all();
        });
    }
    _queued.clear();
}

void AudioClipLoader::stop() {
    std::unique_lock lock(_state->mutex);
    _state->stopped = true;
    _state->idle.wait(lock, [this] { return _state->decoding == 0; });
}

}  // namespace engine
