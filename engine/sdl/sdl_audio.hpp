#pragma once
// Sound through SDL_mixer: short clips are decoded whole (as 16-bit samples, whatever the device's
// own format, which halves their memory against float samples) and mixed on channels (at least the nine
// effect channels the game uses, plus spares), songs play on the one music stream. When no sound
// device opens, open() logs it once and returns null; the engine then keeps its recording device,
// which is silent, so the game goes on without sound.
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "engine/audio_device.hpp"

namespace engine::sdl {

class SdlAudio final : public AudioDevice {
public:
    static constexpr int channel_count = 16;  // nine effect channels and spares for overlaps
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    AudioClipRef load_clip(const std::filesystem::path& file, bool streamed) override;
    std::shared_ptr<AudioClip> declare_clip(const std::filesystem::path& file) override;
    std::shared_ptr<void> decode_clip(const AudioClip& clip) override;
    VoiceId play(const AudioClipRef& clip, bool loop, float volume, double from_seconds) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void set_position(VoiceId voice, double seconds) override;
    bool is_silent() const override { return false; }

private:
    SdlAudio() = default;
    // A voice is a channel or the music stream, valid while nothing else took it over.
    struct Slot {
        VoiceId voice = no_voice;
        AudioClipRef clip;
        bool loop = false;
        bool paused = false;
        double offset = 0.0;
        Uint64 started_ms = 0;
        std::shared_ptr<Mix_Chunk> part;  // when started part-way into a clip
    };
    static constexpr int music_slot = channel_count;
    Slot* slot_of(VoiceId voice);
    const Slot* slot_of(VoiceId voice) const;
    int index_of(const Slot* slot) const { return static_cast<int>(slot - _slots.data()); }
    bool start(int index, const AudioClipRef& clip, bool loop, double from_seconds);
    double elapsed(const Slot& s) const;

    std::vector<Slot> _slots;  // channel_count channels, then the music stream
    VoiceId _next = 1;
    int _frequency = MIX_DEFAULT_FREQUENCY;
    int _channels = 2;
    Uint16 _format = MIX_DEFAULT_FORMAT;
};

}  // namespace engine::sdl

namespace engine::sdl {
// Installs the mixer as the engine's audio device; when no sound device opens, keeps the silent
// recording device (the warning is logged once). True when sound is on.
bool install_sdl_audio();
}  // namespace engine::sdl
