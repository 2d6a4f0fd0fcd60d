#pragma once
// Short clips decoded on the loading workers, so that the first frame waits for none of them. add()
// hands out the clip at once, not ready; start() begins decoding in the order the clips were added;
// a source that plays a clip before it is ready starts it once it is (engine/audio_source.hpp).
// stop() leaves the clips not begun unready and waits for those being decoded: the loader stops
// before the audio device goes.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio_device.hpp"

namespace engine {

class AudioClipLoader {
public:
    AudioClipLoader();
    ~AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;

    // The clip of a file (one per file), or null with an error line when there is no such file.
    AudioClipRef add(const std::filesystem::path& file);
    void start();
    void stop();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable idle;
        int decoding = 0;
        bool stopped = false;
    };
    std::shared_ptr<State> _state;
    std::vector<std::shared_ptr<AudioClip>> _queued;
};

}  // namespace engine
