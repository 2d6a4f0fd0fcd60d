/*
 * Builds the sound objects under two existing controllers and fills their tables from the two
 * content files. The sound file is read first, as both the channel volumes and the clip rows come
 * from it. Clips are queued by urgency but stored in authored order, and the music source and song
 * lists follow. AudioEffects::init builds its maps from these channels and rows, so it has to run
 * after this.
 */
#include "presentation/audio_scene.hpp"

#include <algorithm>
#include <map>

#include "engine/audio_clip_loader.hpp"
#include "engine/audio_source.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "presentation/audio_content.hpp"
#include "presentation/music_controller.hpp"

namespace {

// Lower goes to the loader first.
int loading_rank(AudioEffects::SoundEffectName name) {
    using Name = AudioEffects::SoundEffectName;
    if (name == Name::UIButtonClick || name == Name::UIWindowChange) return 0;
    if (name == Name::AirplaneFlyNoise) return 1;
    return 2;
}

engine::AudioSource& source_under(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    return scene.create_object(name, &parent).add_component<engine::AudioSource>();
}

}  // namespace

void build_audio_scene(engine::Scene& scene, AudioEffects& audio_effects, MusicController& music_controller,
                       const std::filesystem::path& assets_folder, engine::AudioClipLoader& clip_loader) {
    using Channel = AudioEffects::AudioChannel;
    AudioEffects::AudioChannels& c = audio_effects._audio_channels;
    // Slot i here, names[i] and effects.channels[i] describe the same channel: index 0 is channel
    // 1, index 8 is channel 9. Reordering one list alone would give a source another channel's
    // volumes.
    Channel* channels[] = {&c._background_music, &c._background_noise,       &c._background_melody,
                           &c._background_effect, &c._background_effect_long, &c._character,
                           &c._foreground,        &c._ui_short,               &c._ui_long};
    const char* names[] = {"BackgroundMusic", "BackgroundNoise", "BackgroundMelody", "BackgroundEffect",
                           "BackgroundEffectLong", "Character", "Foreground", "UIShort", "UILong"};
    const SoundEffectsContent effects = sound_effects_content_load(assets_folder / "sounds" / "sound_effects.json");
    for (size_t i = 0; i < 9; ++i) {
        channels[i]->_audio_source = &source_under(scene, audio_effects.object(), names[i]);
        channels[i]->_normalized_volume_multiplier_default = effects.channels[i].volume;
        channels[i]->_normalized_volume_current_stand_alone = effects.channels[i].initial_volume;
    }
    // Holds pointers into effects.clips, which is const and so never reallocates beneath them.
    std::vector<const SoundClipContent*> by_rank;
    for (const SoundClipContent& clip : effects.clips) by_rank.push_back(&clip);
    // Stable, so clips of equal rank keep their authored order: ranks 2, 0, 2, 1 load as 0, 1, 2,
    // 2.
    std::stable_sort(by_rank.begin(), by_rank.end(), [](const SoundClipContent* a, const SoundClipContent* b) {
        return loading_rank(a->name) < loading_rank(b->name);
    });
    // Keyed by row address rather than effect name, since several rows may share one name.
    std::map<const SoundClipContent*, engine::AudioClipRef> loaded;
    for (const SoundClipContent* clip : by_rank) loaded[clip] = clip_loader.add(assets_folder / clip->file);
    audio_effects._sound_effect_and_clip_array.clear();
    // A null reference drops the row. Moving the reference out is fine because each row has its
    // own key and is visited once.
    for (const SoundClipContent& clip : effects.clips)
        if (engine::AudioClipRef& found = loaded[&clip])
            audio_effects._sound_effect_and_clip_array.push_back({clip.name, std::move(found), clip.channel, clip.volume});

    music_controller._audio_source = &source_under(scene, music_controller.object(), "MusicSource");
    const MusicContent music = music_content_load(assets_folder / "music" / "music.json");
    // The path and name lists are parallel: entry i of one belongs to entry i of the other.
    for (const SongContent& song : music.shipped) {
        music_controller._audioclip_resource.push_back((assets_folder / song.file_or_key).string());
        music_controller._audioclip_resource_song_name.push_back(song.name);
    }
    for (const SongContent& song : music.downloadable) {
        music_controller._addressable_songs_reference.emplace_back(song.file_or_key);
        music_controller._addressable_songs_names.push_back(song.name);
    }
}
