#pragma once
// An audio source on a scene object: a clip, loop, volume and mute, and play, pause, resume
// (un_pause), stop, the play position and the is-playing test. The sound goes through the
// engine's audio device (engine/audio_device.hpp): the mixer in the SDL back end, the silent
// recording device headless or without a sound device. Mute keeps the volume and plays at 0.
// A play of a clip that is not ready yet (still decoding) waits for that clip and starts once it is;
// meanwhile the source counts as playing, and pause, stop and a new clip apply to the waiting play.
#include <string>

#include "engine/audio_device.hpp"
#include "engine/component.hpp"

namespace engine {

// A clip by path relative to the assets folder (or absolute); streamed for songs. Null, with an
// error line naming the file, when it cannot be loaded.
AudioClipRef load_audio_clip(const std::string& path, bool streamed = false);

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy shares the clip and settings, not the playing voice.
    AudioSource(const AudioSource& o)
        : Cloneable(o), _clip(o._clip), _loop(o._loop), _volume(o._volume), _mute(o._mute),
          _play_on_start(o._play_on_start) {}
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    AudioClipRef clip() const { return _clip; }
    // A new clip stops the one playing.
    void set_clip(AudioClipRef clip);
    bool loop() const { return _loop; }
    void set_loop(bool loop) { _loop = loop; }
    float volume() const { return _volume; }
    void set_volume(float volume);
    bool mute() const { return _mute; }
    void set_mute(bool mute);

    // Starts the clip from the beginning (or restarts it).
    void play();
    void pause();
    // Goes on where pause stopped.
    void un_pause();
    void stop();
    // False while paused, after stop and once a non-looping clip has ended.
    bool is_playing() const;
    // Seconds into the clip; setting it while stopped takes effect at the next play.
    double time() const;
    void set_time(double seconds);

    void on_scene_start() override;
    void on_destroy() override;

    AudioClipRef _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _mute = false;
    bool _play_on_start = false;

    // The source's play waited for its clip: starts it now (start_sources_waiting_for_clips).
    void start_waiting_play();

private:
    float applied_volume() const { return _mute ? 0.0f : _volume; }
    void start_voice();
    void stop_waiting();
    bool _waiting = false;         // played before its clip was ready
    bool _waiting_paused = false;  // and paused since
    VoiceId _voice = no_voice;
    AudioDevice* _device = nullptr;  // the device the voice belongs to
    double _start_time = 0.0;
};

}  // namespace engine
