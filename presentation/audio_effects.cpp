#include "presentation/audio_effects.hpp"

void AudioEffects::init() {}
void AudioEffects::play_tile_touched() {}
void AudioEffects::play_tile_released() {}
void AudioEffects::play_tile_destroyed() {}
void AudioEffects::play_tile_rotating() {}
void AudioEffects::background_noise_play(bool) {}
void AudioEffects::audio_effects_volume_update(float) {}
void AudioEffects::audio_effects_mute(bool) {}
void AudioEffects::play_ui_click() {}
void AudioEffects::play_ui_windows_change() {}
void AudioEffects::play_city_noise(bool) {}
void AudioEffects::play_scary_melody(bool) {}
void AudioEffects::play_character_loss() {}
void AudioEffects::play_shopping_effect() {}
void AudioEffects::audio_effect_play_game_win_melody() {}
void AudioEffects::audio_effect_play_character_win() {}
