#include "presentation/audio_effects.hpp"

void AudioEffects::init() {}
void AudioEffects::play_tile_touched() {}
void AudioEffects::play_tile_released() {}
void AudioEffects::play_tile_destroyed() {}
void AudioEffects::play_tile_rotating() {}
void AudioEffects::background_noise_play(bool) {}
void AudioEffects::audio_effects_volume_update(float) {}
void AudioEffects::audio_effects_mute(bool) {}
