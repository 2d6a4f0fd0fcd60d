#pragma once
// Sound effects on their channels. Until the sound effects are built every call here plays
// nothing and changes nothing.

#include <vector>

#include "engine/component.hpp"

class AudioEffects : public engine::Component {
public:
    enum class SoundEffectName;
    // The sounds a picture option or slot carries (a character's own loss sounds).
    struct SoundEffectsCollection {
        std::vector<SoundEffectName> _sound_effects;
    };

    void init();
    void play_tile_touched();
    void play_tile_released();
    void play_tile_destroyed();
    void play_tile_rotating();
    void background_noise_play(bool is_play);
    void audio_effects_volume_update(float volume);
    void audio_effects_mute(bool is_mute);
    // Window, button and celebration sounds.
    void play_ui_click();
    void play_ui_windows_change();
    void play_city_noise(bool is_play);
    void play_scary_melody(bool is_play);
    void play_character_loss();
    void play_shopping_effect();
    void audio_effect_play_game_win_melody();
    void audio_effect_play_character_win();
};
