#pragma once
// Every sound effect of the game, on nine channels of one audio source each. A request names an
// effect and a channel; one of the effect's clip rows is drawn at random and played there, cutting
// what the channel played before. The user's volume and the sound switch apply to channels 2 to 9;
// channel 1 (BackgroundMusic) is left alone.
#include <map>
#include <vector>

#include "engine/audio_device.hpp"
#include "engine/component.hpp"
#include "engine/random.hpp"

namespace engine {
class AudioSource;
}
class Shuffler;

class AudioEffects : public engine::Component {
public:
    enum class SoundEffectName {
        AirplaneFlyNoise = 0,
        Success = 1,
        TaDa = 2,
        WinFemale = 3,
        WinMale = 4,
        UIButtonClick = 5,
        UIWindowChange = 6,
        ItemTouch = 7,
        ItemLeave = 8,
        ItemBreaking = 9,
        ItemRotating = 10,
        ItemValid = 11,
        ItemNotValid = 12,
        ItemNotice = 13,
        CityNoise = 14,
        ScaryMelody = 15,
        LossFemale = 16,
        LossMale = 17,
        ShoppingEffect = 18,
        Vospen = 19,
        TileTouched = 20,
        TileReleased = 21,
        TileRotating = 22,
        TileDestroyed = 23,
    };
    static constexpr int sound_effect_names_amount = 24;

    // Default names no channel: the drawn clip row's own.
    enum class AudioChannelName {
        Default = 0,
        BackgroundMusic = 1,
        BackgroundNoise = 2,
        BackgroundMelody = 3,
        BackgroundEffect = 4,
        BackgroundEffectLong = 5,
        Character = 6,
        Foreground = 7,
        UIShort = 8,
        UILong = 9,
    };

    // One authored clip row.
    struct SoundEffectData {
        SoundEffectName _sound_effect_name = SoundEffectName::AirplaneFlyNoise;
        engine::AudioClipRef _audio_clip;
        AudioChannelName _default_channel_name = AudioChannelName::Foreground;
        float _normalized_volume_multiplier = 1.0f;
    };

    // One channel, a value record: the map keeps the current one.
    struct AudioChannel {
        engine::AudioSource* _audio_source = nullptr;
        float _normalized_volume_multiplier_default = 1.0f;
        float _normalized_volume_current_stand_alone = 1.0f;
        SoundEffectData _last_playing_sound_effect;
    };

    struct AudioChannels {
        AudioChannel _background_music;
        AudioChannel _background_noise;
        AudioChannel _background_melody;
        AudioChannel _background_effect;
        AudioChannel _background_effect_long;
        AudioChannel _character;
        AudioChannel _foreground;
        AudioChannel _ui_short;
        AudioChannel _ui_long;
    };

    struct SoundEffectsCollection {
        std::vector<SoundEffectName> _sound_effects;
    };

    bool is_muted_audio_effect = false;
    AudioChannels _audio_channels;
    std::vector<SoundEffectData> _sound_effect_and_clip_array;
    std::map<SoundEffectName, std::vector<SoundEffectData>> _map_sound_effect_name_to_sound_effect_data;
    std::map<AudioChannelName, AudioChannel> _map_audio_channel_name_to_audio_channel;
    Shuffler* _shuffler = nullptr;

    // Builds the two maps from the channels and the clip table. A row that names no channel from 1
    // to 9 as its own is logged and left out.
    void init();
    void audio_effects_volume_update(float normalized_volume);
    void audio_effects_mute(bool is_mute);
    void background_noise_mute(bool is_mute);

    void audio_effect_play_in_channel(AudioChannelName channel_name, SoundEffectName sound_effect_name, bool is_loop);
    void audio_effect_play_in_default_channel(SoundEffectName sound_effect_name, bool is_loop);
    void audio_effect_clean_channel(AudioChannelName channel_name);

    void background_noise_play(bool is_play);
    void play_city_noise(bool is_play);
    void play_scary_melody(bool is_play);
    void play_character_loss();
    // The loss sound of a picture slot: its chosen option's sounds (p = 0.8 when the slot has
    // sounds of its own, else always), else the slot's own. Works on any slot with the picture
    // choice's fields (Shuffler::GraphicToOptions).
    template <typename GraphicToOptions>
    void play_effect_for_graphic_last_chosen_option(const GraphicToOptions& graphic);
    void audio_effect_play_game_win_melody();
    void audio_effect_play_character_win();

    void play_ui_click();
    void play_ui_windows_change();
    void play_item_touch();
    void play_item_leave();
    void play_item_breaking();
    void play_item_rotating();
    void play_item_valid();
    void play_item_not_valid();
    void play_item_notice();
    void play_shopping_effect();
    void play_vospen_effect();
    void play_tile_touched();
    void play_tile_released();
    void play_tile_rotating();
    void play_tile_destroyed();

private:
    void play_once(SoundEffectName name) { audio_effect_play_in_channel(AudioChannelName::Default, name, false); }
    void play_loop_in_own_channel(SoundEffectName name, bool is_play);
    void channel_volume_update(AudioChannelName channel_name, float normalized_volume);
    void play_one_of(const SoundEffectsCollection* collection);
};

template <typename GraphicToOptions>
void AudioEffects::play_effect_for_graphic_last_chosen_option(const GraphicToOptions& graphic) {
    const auto& image = graphic._graphic_image;
    const auto& sprite = graphic._graphic_sprite_renderer;
    const SoundEffectsCollection* own = image._is_enabled    ? &image._effects_collection
                                        : sprite._is_enabled ? &sprite._effects_collection
                                                             : nullptr;
    const bool has_own_sounds = (image._is_enabled && !image._effects_collection._sound_effects.empty()) ||
                                (sprite._is_enabled && !sprite._effects_collection._sound_effects.empty());
    const float p = has_own_sounds ? 0.8f : 1.0f;
    const SoundEffectsCollection* taken = own;
    const int chosen = graphic._last_chosen_option;
    if (!graphic._options.empty() && chosen >= 0 && chosen < static_cast<int>(graphic._options.size()) &&
        engine::random::value() < p) {
        const SoundEffectsCollection& option = graphic._options[static_cast<size_t>(chosen)]._effects_collection;
        if (!option._sound_effects.empty()) taken = &option;
    }
    play_one_of(taken);
}
