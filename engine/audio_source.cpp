/*
 * Plays one clip at a time through the installed audio device. The source remembers which device
 * issued its voice and compares it with the installed one before using the voice, so after a
 * device change the old id is not passed on and the source reads as not playing.
 */
#include "engine/audio_source.hpp"

#include <algorithm>

#include "engine/assets.hpp"

namespace engine {

AudioClipRef load_audio_clip(const std::string& path, bool streamed) {
    const std::filesystem::path file = assets::resolve(path);
    return audio_device().load_clip(file, streamed);
}

void AudioSource::set_clip(AudioClipRef clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == _clip) return;
    stop();
    _clip = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // A stopped source has no device, so the new volume is only stored and reaches the voice at
    // the next play().
    if (_device == &audio_device()) audio_device().set_volume(_voice, applied_volume());
}

void AudioSource::set_mute(bool mute) {
    _mute = mute;
    if (_device == &audio_device()) audio_device().set_volume(_voice, applied_volume());
}

void AudioSource::play() {
    // Ends the previous voice but leaves _start_time alone, so a position set while stopped
    // survives until it is used below.
    stop();
    if (!_clip) return;  // a missing sound plays nothing
    _device = &audio_device();
    _voice = _device->play(_clip, _loop, applied_volume(), _start_time);
    // Used once; the play after this one starts at 0 again.
    _start_time = 0.0;
}

void AudioSource::pause() {
    if (_device == &audio_device()) audio_device().pause(_voice);
}

void AudioSource::un_pause() {
    if (_device == &audio_device()) audio_device().resume(_voice);
}

void AudioSource::stop() {
    if (_device == &audio_device() && _voice != no_voice) audio_device().stop(_voice);
    _voice = no_voice;
    _device = nullptr;
}

bool AudioSource::is_playing() const { return _device == &audio_device() && audio_device().is_playing(_voice); }

double AudioSource::time() const {
    if (_device == &audio_device() && _voice != no_voice) return audio_device().position(_voice);
    return _start_time;
}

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
