#pragma once
// The sound back end behind the audio sources. A clip is loaded once and shared; a play gives a
// voice id through which the source pauses, resumes, stops, sets the volume and reads the position.
// The engine starts with the recording device: it makes no sound, keeps each voice's position on
// the engine clock (so clips end, loop and pause as they would) and records every call for tests.
// The SDL back end installs its mixer device, or keeps the recording one when no device opens.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A clip is ready when made, unless a clip loader (engine/audio_clip_loader.hpp) decodes it later;
// `native` is written only before the clip is ready and read only once it is.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    double length = 0.0;    // seconds; 0 when unknown
    bool streamed = false;  // a song, decoded while it plays
    std::shared_ptr<void> native;  // the back end's decoded data

    bool is_ready() const { return _ready.load(std::memory_order_acquire); }

    // Set by the loader, which also knows whether a source waits for the clip.
    std::atomic<bool> _ready{true};
    mutable std::mutex _waiting_mutex;
    mutable bool _waited_for = false;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Main thread: true when the clip is ready; otherwise notes that a source waits for it, so that
// audio_clip_finished tells the main thread once it is.
bool audio_clip_ready_or_wait(const AudioClip& clip);
// Any thread: the clip's decoding is over (native may stay null when it failed); a source that
// waits for it starts on the main thread's next run of posted work.
void audio_clip_finished(AudioClip& clip, std::shared_ptr<void> native);
// Main thread: starts every audio source whose play waited for a clip that is ready now.
void start_sources_waiting_for_clips();

using VoiceId = int64_t;
inline constexpr VoiceId no_voice = -1;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Null (and an error line naming the file) when the file cannot be read.
    virtual AudioClipRef load_clip(const std::filesystem::path& file, bool streamed) = 0;
    // A short clip to decode later with decode_clip (on any thread): not ready until then. A device
    // with nothing to decode gives it ready at once.
    virtual std::shared_ptr<AudioClip> declare_clip(const std::filesystem::path& file);
    // The decoded data of a declared clip; null (and an error line) when the file cannot be read.
    // Safe on any thread while the device is installed.
    virtual std::shared_ptr<void> decode_clip(const AudioClip& clip);
    virtual VoiceId play(const AudioClipRef& clip, bool loop, float volume, double from_seconds) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    // False once stopped, ended, while paused, or for a voice the device no longer knows.
    virtual bool is_playing(VoiceId voice) const = 0;
    virtual double position(VoiceId voice) const = 0;
    virtual void set_position(VoiceId voice, double seconds) = 0;
    virtual bool is_silent() const = 0;
};

// Seconds of sound in a WAV or Ogg Vorbis file, read from its headers; 0 when it cannot tell.
double sound_file_length(const std::filesystem::path& file);
// A clip of a file known from its headers only (no samples); null, with an error line, when there
// is no such file.
std::shared_ptr<AudioClip> clip_from_headers(const std::filesystem::path& file, bool streamed);

class RecordingAudioDevice : public AudioDevice {
public:
    struct Call {
        std::string operation;  // "play", "pause", "resume", "stop", "volume", "position"
        std::string clip;
        VoiceId voice = no_voice;
        float value = 0.0f;  // volume, or the position in seconds
        bool loop = false;
    };

    AudioClipRef load_clip(const std::filesystem::path& file, bool streamed) override;
    VoiceId play(const AudioClipRef& clip, bool loop, float volume, double from_seconds) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void set_position(VoiceId voice, double seconds) override;
    bool is_silent() const override { return true; }

    const std::vector<Call>& calls() const { return _calls; }
    void clear_calls() { _calls.clear(); }

private:
    struct Voice {
        VoiceId id = no_voice;
        AudioClipRef clip;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
        float volume = 1.0f;
        double offset = 0.0;      // position when started or paused
        int64_t started_ns = 0;   // monotonic time at the last start or resume
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    double elapsed(const Voice& v) const;
    void record(std::string operation, const Voice* v, VoiceId voice, float value);

    std::vector<Voice> _voices;
    std::vector<Call> _calls;
    VoiceId _next = 1;
};

AudioDevice& audio_device();
// Installs a device (the engine keeps it); returns the one installed before.
std::unique_ptr<AudioDevice> set_audio_device(std::unique_ptr<AudioDevice> device);
// The recording device when it is the one installed, else null (tests).
RecordingAudioDevice* recording_audio_device();

}  // namespace engine
