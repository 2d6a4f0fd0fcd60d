#pragma once
// Sound effects on their channels. Until the sound effects are built every call here plays
// nothing and changes nothing.

#include "engine/component.hpp"

class AudioEffects : public engine::Component {
public:
    void init();
    void play_tile_touched();
    void play_tile_released();
    void play_tile_destroyed();
    void play_tile_rotating();
    void background_noise_play(bool is_play);
    void audio_effects_volume_update(float volume);
    void audio_effects_mute(bool is_mute);
};
