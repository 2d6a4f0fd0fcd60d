/*
 * Keeps the one installed sound device, tells waiting sources when a clip becomes ready, and
 * implements the silent recording device. That device plays no samples: a voice's position is a
 * stored offset plus the clock time since it last started, and whether it has ended is worked out
 * from the clip's length when asked. Operations on voices are logged even when the id is unknown.
 */
#include "engine/audio_device.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& installed() {
    // Made on first use, so there is a device before any is installed.
    static std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}

}  // namespace

AudioDevice& audio_device() { return *installed(); }

// Null puts a fresh recording device in place, so audio_device() always has one to return. The
// caller owns the device returned.
std::unique_ptr<AudioDevice> set_audio_device(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<RecordingAudioDevice>();
    std::swap(installed(), device);
    return device;
}

// Copies the fields into a new clip because load_clip returns a const one. The copy keeps the
// default ready state, so a loader has nothing to queue.
std::shared_ptr<AudioClip> AudioDevice::declare_clip(const std::filesystem::path& file) {
    AudioClipRef loaded = load_clip(file, false);
    if (!loaded) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = loaded->name;
    clip->file = loaded->file;
    clip->length = loaded->length;
    clip->native = loaded->native;
    return clip;
}

std::shared_ptr<void> AudioDevice::decode_clip(const AudioClip& clip) { return clip.native; }

bool audio_clip_ready_or_wait(const AudioClip& clip) {
    // The same lock covers the check here and the change in audio_clip_finished. Without it a clip
    // could become ready between the check and the note, and the source would never be told.
    std::lock_guard lock(clip._waiting_mutex);
    if (clip.is_ready()) return true;
    clip._waited_for = true;
    return false;
}

void audio_clip_finished(AudioClip& clip, std::shared_ptr<void> native) {
    bool waited_for = false;
    {
        std::lock_guard lock(clip._waiting_mutex);
        // A clip finishes once; a later call leaves its data alone.
        if (clip.is_ready()) return;
        clip.native = std::move(native);
        // Stored after native, with release order, so a thread that sees the clip ready also sees
        // its data.
        clip._ready.store(true, std::memory_order_release);
        waited_for = clip._waited_for;
    }
    if (waited_for) main_thread::post(start_sources_waiting_for_clips);
}

RecordingAudioDevice* recording_audio_device() { return dynamic_cast<RecordingAudioDevice*>(installed().get()); }

std::shared_ptr<AudioClip> clip_from_headers(const std::filesystem::path& file, bool streamed) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::error("audio, could not load clip " + file.string() + ", no such file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    clip->length = sound_file_length(file);
    clip->streamed = streamed;
    return clip;
}

AudioClipRef RecordingAudioDevice::load_clip(const std::filesystem::path& file, bool streamed) {
    return clip_from_headers(file, streamed);
}

RecordingAudioDevice::Voice* RecordingAudioDevice::find(VoiceId voice) {
    for (auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}
const RecordingAudioDevice::Voice* RecordingAudioDevice::find(VoiceId voice) const {
    return const_cast<RecordingAudioDevice*>(this)->find(voice);
}

double RecordingAudioDevice::elapsed(const Voice& v) const {
    double t = v.offset;
    if (!v.paused) t += static_cast<double>(clock().monotonic_ns() - v.started_ns) * 1e-9;
    return t;
}

void RecordingAudioDevice::record(std::string operation, const Voice* v, VoiceId voice, float value) {
    _calls.push_back(Call{std::move(operation), v != nullptr && v->clip ? v->clip->name : std::string(), voice, value,
                          v != nullptr && v->loop});
}

VoiceId RecordingAudioDevice::play(const AudioClipRef& clip, bool loop, float volume, double from_seconds) {
    if (!clip) return no_voice;
    // Stopped voices go, and ended ones that no source holds paused.
    std::erase_if(_voices, [this](const Voice& v) { return v.stopped || (!is_playing(v.id) && !v.paused); });
    Voice v;
    v.id = _next++;
    v.clip = clip;
    v.loop = loop;
    v.volume = volume;
    v.offset = std::max(0.0, from_seconds);
    v.started_ns = clock().monotonic_ns();
    _voices.push_back(v);
    record("play", &_voices.back(), v.id, volume);
    return v.id;
}

void RecordingAudioDevice::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (v != nullptr && !v->paused && is_playing(voice)) {
        // Has to precede the paused flag, since elapsed() ignores the clock once that is set.
        v->offset = elapsed(*v);
        v->paused = true;
    }
    record("pause", v, voice, 0.0f);
}

void RecordingAudioDevice::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (v != nullptr && v->paused && !v->stopped) {
        v->paused = false;
        // Restarts the clock from the offset saved by pause, so the time spent paused is not
        // counted.
        v->started_ns = clock().monotonic_ns();
    }
    record("resume", v, voice, 0.0f);
}

void RecordingAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (v != nullptr) v->stopped = true;
    record("stop", v, voice, 0.0f);
}

void RecordingAudioDevice::set_volume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (v != nullptr) v->volume = volume;
    record("volume", v, voice, volume);
}

bool RecordingAudioDevice::is_playing(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr || v->stopped || v->paused) return false;
    // A clip of unknown length never ends by itself; it plays until stopped or paused.
    return v->loop || v->clip->length <= 0.0 || elapsed(*v) < v->clip->length;
}

double RecordingAudioDevice::position(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr || v->stopped) return 0.0;
    const double t = elapsed(*v);
    const double length = v->clip->length;
    if (length <= 0.0) return t;
    // A loop folds the time back: 7.5 s into a 3.0 s clip reads as 1.5.
    if (v->loop) return std::fmod(t, length);
    return t < length ? t : 0.0;  // an ended clip reads as rewound
}

void RecordingAudioDevice::set_position(VoiceId voice, double seconds) {
    Voice* v = find(voice);
    if (v != nullptr) {
        v->offset = std::max(0.0, seconds);
        // Restarts the count too, or the time already played would be added to the new position.
        v->started_ns = clock().monotonic_ns();
    }
    record("position", v, voice, static_cast<float>(seconds));
}

}  // namespace engine
