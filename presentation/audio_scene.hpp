#pragma once
// The audio part of the authored scene: the nine effect channels and the music source, each an
// audio source on an object of its own, and the clip table and songs from the sound content.
#include <filesystem>

namespace engine {
class AudioClipLoader;
class Scene;
}
class AudioEffects;
class MusicController;

// Reads sounds/sound_effects.json and music/music.json from the given assets folder. The effect
// clips are given to the loader (decoded once it starts), the button click and window change first
// and the menu's background noise next, as they are heard first. A clip whose file is missing is
// logged by the audio device and its row left out.
void build_audio_scene(engine::Scene& scene, AudioEffects& audio_effects, MusicController& music_controller,
                       const std::filesystem::path& assets_folder, engine::AudioClipLoader& clip_loader);
