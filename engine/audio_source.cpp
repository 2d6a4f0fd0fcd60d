/*
 * Plays one clip at a time through the installed device, holding the voice id and the device that
 * gave it. When the clip is not ready, play() puts the source on a shared waiting list, and posted
 * main-thread work starts it later. Pausing during the wait keeps it on the list but holds it back
 * until un_pause.
 */
#include "engine/audio_source.hpp"

#include <algorithm>
#include <vector>

#include "engine/assets.hpp"

namespace engine {
namespace {

// Main thread only.
std::vector<AudioSource*>& waiting_sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

}  // namespace

void start_sources_waiting_for_clips() {
    // Works on a copy because starting a source removes it from the list; the search skips sources
    // that have left it meanwhile.
    const std::vector<AudioSource*> waiting = waiting_sources();
    for (AudioSource* source : waiting)
        if (std::find(waiting_sources().begin(), waiting_sources().end(), source) != waiting_sources().end())
            source->start_waiting_play();
}

AudioSource::~AudioSource() { stop_waiting(); }

void AudioSource::stop_waiting() {
    if (!_waiting) return;
    _waiting = false;
    _waiting_paused = false;
    std::erase(waiting_sources(), this);
}

void AudioSource::start_waiting_play() {
    if (!_waiting || _waiting_paused || !_clip || !_clip->is_ready()) return;
    stop_waiting();
    start_voice();
}

AudioClipRef load_audio_clip(const std::string& path, bool streamed) {
    const std::filesystem::path file = assets::resolve(path);
    return audio_device().load_clip(file, streamed);
}

void AudioSource::set_clip(AudioClipRef clip) {
    if (clip == _clip) return;
    stop();
    _clip = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // Voice ids mean something only to the device that issued them, so after a device change the
    // old id is not used on the new one.
    if (_device == &audio_device()) audio_device().set_volume(_voice, applied_volume());
}

void AudioSource::set_mute(bool mute) {
    _mute = mute;
    if (_device == &audio_device()) audio_device().set_volume(_voice, applied_volume());
}

void AudioSource::play() {
    // Ends the previous voice or wait first, so a source is never on the waiting list twice.
    stop();
    if (!_clip) return;  // a missing sound plays nothing
    if (!audio_clip_ready_or_wait(*_clip)) {
        _waiting = true;
        waiting_sources().push_back(this);
        return;
    }
    start_voice();
}

void AudioSource::start_voice() {
    _device = &audio_device();
    _voice = _device->play(_clip, _loop, applied_volume(), _start_time);
    // The start time serves one play; the next begins at zero unless set_time is called again.
    _start_time = 0.0;
}

void AudioSource::pause() {
    if (_waiting) _waiting_paused = true;
    if (_device == &audio_device()) audio_device().pause(_voice);
}

void AudioSource::un_pause() {
    if (_waiting) {
        _waiting_paused = false;
        start_waiting_play();
        return;
    }
    if (_device == &audio_device()) audio_device().resume(_voice);
}

void AudioSource::stop() {
    stop_waiting();
    if (_device == &audio_device() && _voice != no_voice) audio_device().stop(_voice);
    _voice = no_voice;
    _device = nullptr;
}

bool AudioSource::is_playing() const {
    if (_waiting) return !_waiting_paused;
    return _device == &audio_device() && audio_device().is_playing(_voice);
}

double AudioSource::time() const {
    if (_device == &audio_device() && _voice != no_voice) return audio_device().position(_voice);
    return _start_time;
}

// With no voice, the time is kept for the next play: set_time(4.0) and then play() starts at 4
// seconds.
void AudioSource::set_time(double seconds) {
    seconds = std::max(0.0, seconds);
    if (_device == &audio_device() && _voice != no_voice) audio_device().set_position(_voice, seconds);
    else _start_time = seconds;
}

void AudioSource::on_scene_start() {
    if (_play_on_start) play();
}

void AudioSource::on_destroy() { stop(); }

}  // namespace engine
