/*
 * Plays sound effects through nine channels, each with at most one audio source. Setup fills two
 * maps, from channel name to channel state and from effect name to its clip rows, and has to run
 * before playback, since a name not found in them is silently ignored. Playing draws one of the
 * effect's rows, picks the channel, replaces that channel's clip and sets the volume as the
 * product of clip factor, channel factor and user volume. Volume changes are kept in the channel
 * map, while muting acts directly on the sources.
 */
#include "presentation/audio_effects.hpp"

#include "engine/audio_source.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "presentation/shuffler.hpp"

namespace {

using Channel = AudioEffects::AudioChannelName;
using Name = AudioEffects::SoundEffectName;

// Channels 2 to 9, in order: what the sound settings reach.
constexpr Channel effect_channels[] = {Channel::BackgroundNoise,      Channel::BackgroundMelody, Channel::BackgroundEffect,
                                       Channel::BackgroundEffectLong, Channel::Character,        Channel::Foreground,
                                       Channel::UIShort,              Channel::UILong};

// Default and values beyond UILong fail. The range test relies on the channels having consecutive
// enum values.
bool names_a_channel(Channel channel) {
    return static_cast<int>(channel) >= static_cast<int>(Channel::BackgroundMusic) &&
           static_cast<int>(channel) <= static_cast<int>(Channel::UILong);
}

}  // namespace

// The map holds copies of the channels, which share the audio source pointers with
// _audio_channels. Later volume changes and the last played effect are stored only in the map, so
// running this again resets them to what _audio_channels holds.
void AudioEffects::init() {
    AudioChannels& c = _audio_channels;
    _map_audio_channel_name_to_audio_channel = {
        {Channel::BackgroundMusic, c._background_music},
        {Channel::BackgroundNoise, c._background_noise},
        {Channel::BackgroundMelody, c._background_melody},
        {Channel::BackgroundEffect, c._background_effect},
        {Channel::BackgroundEffectLong, c._background_effect_long},
        {Channel::Character, c._character},
        {Channel::Foreground, c._foreground},
        {Channel::UIShort, c._ui_short},
        {Channel::UILong, c._ui_long},
    };
    // Cleared first because rows are appended below; a second run would otherwise double each
    // effect's rows.
    _map_sound_effect_name_to_sound_effect_data.clear();
    for (const SoundEffectData& row : _sound_effect_and_clip_array) {
        // Default means "use the row's channel" when playing, so a row that itself named Default
        // would lead nowhere.
        if (!names_a_channel(row._default_channel_name)) {
            engine::log::error(engine::format_text("AudioEffects, init, the clip row of sound effect {0} names channel {1}, "
                                                   "not one from 1 to 9: left out.",
                                                   static_cast<int>(row._sound_effect_name),
                                                   static_cast<int>(row._default_channel_name)));
            continue;
        }
        // Rows with the same effect name gather in one list and become the variants that playback
        // draws from.
        _map_sound_effect_name_to_sound_effect_data[row._sound_effect_name].push_back(row);
    }
}

// Background music is not among effect_channels, so its volume stays as it is;
// channel_volume_update can set it by name.
void AudioEffects::audio_effects_volume_update(float normalized_volume) {
    for (Channel channel : effect_channels) channel_volume_update(channel, normalized_volume);
}

void AudioEffects::channel_volume_update(Channel channel_name, float normalized_volume) {
    const auto it = _map_audio_channel_name_to_audio_channel.find(channel_name);
    if (it == _map_audio_channel_name_to_audio_channel.end()) return;
    AudioChannel channel = it->second;
    if (engine::AudioSource* source = channel._audio_source) {
        // The clip's factor counts only while something is playing. With clip 0.5, channel 0.8 and
        // user volume 0.5 the source gets 0.2 during playback but 0.4 when idle; the next play
        // works the product out again with its own clip.
        const float clip_factor =
            source->is_playing() ? channel._last_playing_sound_effect._normalized_volume_multiplier : 1.0f;
        source->set_volume(clip_factor * channel._normalized_volume_multiplier_default * normalized_volume);
    }
    // Stored even when the channel has no source, and read by the next play. The change is made on
    // a copy, so it takes effect only through the write-back below.
    channel._normalized_volume_current_stand_alone = normalized_volume;
    it->second = channel;
}

// Leaves out the music channel. Muting sets a flag on the source and doesn't touch the stored
// volumes, so unmuting needs no volume to be restored.
void AudioEffects::audio_effects_mute(bool is_mute) {
    const AudioChannels& c = _audio_channels;
    for (const AudioChannel* channel : {&c._background_noise, &c._background_melody, &c._background_effect,
                                        &c._background_effect_long, &c._character, &c._foreground, &c._ui_short,
                                        &c._ui_long})
        if (channel->_audio_source != nullptr) channel->_audio_source->set_mute(is_mute);
}

// Uses the same source flag as audio_effects_mute, so for this channel the later of the two calls
// wins.
void AudioEffects::background_noise_mute(bool is_mute) {
    if (_audio_channels._background_noise._audio_source != nullptr)
        _audio_channels._background_noise._audio_source->set_mute(is_mute);
}

// An effect without rows or an unknown channel ends the call before any source is touched.
// Otherwise the new clip replaces whatever the channel was playing.
void AudioEffects::audio_effect_play_in_channel(AudioChannelName channel_name, SoundEffectName sound_effect_name,
                                                bool is_loop) {
    const auto rows = _map_sound_effect_name_to_sound_effect_data.find(sound_effect_name);
    if (rows == _map_sound_effect_name_to_sound_effect_data.end() || rows->second.empty()) return;
    // The upper bound must be exclusive: with three rows the valid indices are 0 to 2.
    const int index = engine::random::range(0, static_cast<int>(rows->second.size()));
    const SoundEffectData& effect = rows->second[static_cast<size_t>(index)];
    // Resolved after the draw, because the default channel belongs to the row, and rows of one
    // effect may name different channels.
    if (channel_name == Channel::Default) channel_name = effect._default_channel_name;
    const auto it = _map_audio_channel_name_to_audio_channel.find(channel_name);
    if (it == _map_audio_channel_name_to_audio_channel.end()) return;
    AudioChannel channel = it->second;
    engine::AudioSource* source = channel._audio_source;
    if (source != nullptr) {
        source->pause();
        source->set_clip(effect._audio_clip);
        source->set_loop(is_loop);
        // play() below starts the clip from its beginning.
        source->set_volume(effect._normalized_volume_multiplier * channel._normalized_volume_multiplier_default *
                           channel._normalized_volume_current_stand_alone);
    }
    // channel_volume_update needs this clip's factor while it plays, so the effect is recorded in
    // the map before playback starts.
    channel._last_playing_sound_effect = effect;
    it->second = channel;
    if (source != nullptr) source->play();
}

void AudioEffects::audio_effect_play_in_default_channel(SoundEffectName sound_effect_name, bool is_loop) {
    audio_effect_play_in_channel(Channel::Default, sound_effect_name, is_loop);
}

// Takes the clip off the source but keeps the channel's user volume and last effect, so the next
// play is as loud as before.
void AudioEffects::audio_effect_clean_channel(AudioChannelName channel_name) {
    const auto it = _map_audio_channel_name_to_audio_channel.find(channel_name);
    if (it != _map_audio_channel_name_to_audio_channel.end() && it->second._audio_source != nullptr)
        it->second._audio_source->set_clip(nullptr);
}

// Starting forces the noise channel whatever the row says. Stopping pauses the source and leaves
// its clip in place, unlike audio_effect_clean_channel.
void AudioEffects::background_noise_play(bool is_play) {
    if (is_play) {
        audio_effect_play_in_channel(Channel::BackgroundNoise, Name::AirplaneFlyNoise, true);
    } else if (_audio_channels._background_noise._audio_source != nullptr) {
        _audio_channels._background_noise._audio_source->pause();
    }
}

// A loop in its own channel; stopping cleans the channel of the name's first clip row.
void AudioEffects::play_loop_in_own_channel(SoundEffectName name, bool is_play) {
    if (is_play) {
        audio_effect_play_in_channel(Channel::Default, name, true);
        return;
    }
    const auto rows = _map_sound_effect_name_to_sound_effect_data.find(name);
    if (rows == _map_sound_effect_name_to_sound_effect_data.end() || rows->second.empty()) return;
    // No record is kept of the row that was drawn, so the rows of a looped effect need to share
    // one default channel. The channel is cleaned whatever it holds by then, even a different
    // effect.
    audio_effect_clean_channel(rows->second.front()._default_channel_name);
}

void AudioEffects::play_city_noise(bool is_play) { play_loop_in_own_channel(Name::CityNoise, is_play); }
void AudioEffects::play_scary_melody(bool is_play) { play_loop_in_own_channel(Name::ScaryMelody, is_play); }

// The sound follows the shuffler's fail-character options instead of a draw made here, and without
// a shuffler nothing plays.
void AudioEffects::play_character_loss() {
    if (_shuffler != nullptr) play_effect_for_graphic_last_chosen_option(_shuffler->_graphic_to_options_fail_character);
}

// A null or empty collection is simply silent, and the check also keeps the draw from getting an
// empty range. An effect listed twice has two chances of being drawn.
void AudioEffects::play_one_of(const SoundEffectsCollection* collection) {
    if (collection == nullptr || collection->_sound_effects.empty()) return;
    const int index = engine::random::range(0, static_cast<int>(collection->_sound_effects.size()));
    play_once(collection->_sound_effects[static_cast<size_t>(index)]);
}

void AudioEffects::audio_effect_play_game_win_melody() {
    engine::log::info("audio_effect_play_game_win_melody");
    play_once(Name::Success);
}

void AudioEffects::audio_effect_play_character_win() {
    engine::log::info("audio_effect_play_character_win");
    // For a uniform draw from 0 to 1, the male voice comes about one time in three: 0.2 gives
    // WinMale, 0.5 gives WinFemale.
    play_once(engine::random::value() < 0.33f ? Name::WinMale : Name::WinFemale);
}

// From here to the end, each wrapper passes on nothing but an effect name, so callers never deal
// with clips, channels or looping.
void AudioEffects::play_ui_click() { play_once(Name::UIButtonClick); }
void AudioEffects::play_ui_windows_change() { play_once(Name::UIWindowChange); }
void AudioEffects::play_item_touch() {
    engine::log::info("play_item_touch");
    play_once(Name::ItemTouch);
}
void AudioEffects::play_item_leave() { play_once(Name::ItemLeave); }
void AudioEffects::play_item_breaking() { play_once(Name::ItemBreaking); }
void AudioEffects::play_item_rotating() { play_once(Name::ItemRotating); }
void AudioEffects::play_item_valid() { play_once(Name::ItemValid); }
void AudioEffects::play_item_not_valid() { play_once(Name::ItemNotValid); }
void AudioEffects::play_item_notice() { play_once(Name::ItemNotice); }
void AudioEffects::play_shopping_effect() { play_once(Name::ShoppingEffect); }
void AudioEffects::play_vospen_effect() { play_once(Name::Vospen); }
void AudioEffects::play_tile_touched() { play_once(Name::TileTouched); }
void AudioEffects::play_tile_released() { play_once(Name::TileReleased); }
void AudioEffects::play_tile_rotating() { play_once(Name::TileRotating); }
void AudioEffects::play_tile_destroyed() { play_once(Name::TileDestroyed); }
