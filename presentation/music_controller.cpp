#include "presentation/music_controller.hpp"

void MusicController::volume_set(float) {}
void MusicController::callback_song_started_set(std::function<void(int)> callback) {
    _callback_song_started = std::move(callback);
}
void MusicController::init(bool, int, bool, bool) {}
void MusicController::mute(bool) {}
void MusicController::skip_to_next() {}
std::string MusicController::external_songs_name(int) const { return {}; }
