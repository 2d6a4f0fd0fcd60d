#pragma once
// The authored sound content, read from the assets:
//   sounds/sound_effects.json - {"channels": {"<channel>": {"volume": f, "initial_volume": f}, ...},
//                               "clips": [{"name": "<sound effect>", "file": "sounds/x.ogg",
//                               "channel": "<channel>", "volume": f}, ...]}; channel and effect names
//                               as AudioEffects spells them, files relative to the assets folder;
//   music/music.json          - {"shipped": [{"file": "music/x.ogg", "name": "..."}],
//                               "downloadable": [{"key": "<runtime key>", "name": "..."}]}.
// Malformed content never throws: each problem is one error line naming the file and the entry,
// and a malformed entry is left out.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/audio_effects.hpp"

struct SoundChannelContent {
    float volume = 1.0f;          // the channel's factor
    float initial_volume = 1.0f;  // the user volume until the first volume update
};

struct SoundClipContent {
    AudioEffects::SoundEffectName name = AudioEffects::SoundEffectName::AirplaneFlyNoise;
    std::string file;
    AudioEffects::AudioChannelName channel = AudioEffects::AudioChannelName::Foreground;
    float volume = 1.0f;
};

struct SoundEffectsContent {
    std::array<SoundChannelContent, 9> channels;  // channel 1 .. 9
    std::vector<SoundClipContent> clips;
    std::vector<std::string> errors;
};

struct SongContent {
    std::string file_or_key;
    std::string name;
};

struct MusicContent {
    std::vector<SongContent> shipped;
    std::vector<SongContent> downloadable;
    std::vector<std::string> errors;
};

SoundEffectsContent sound_effects_content_parse(std::string_view text, const std::string& name);
SoundEffectsContent sound_effects_content_load(const std::filesystem::path& file);
MusicContent music_content_parse(std::string_view text, const std::string& name);
MusicContent music_content_load(const std::filesystem::path& file);

std::optional<AudioEffects::SoundEffectName> sound_effect_name_from_text(std::string_view text);
std::optional<AudioEffects::AudioChannelName> audio_channel_name_from_text(std::string_view text);
