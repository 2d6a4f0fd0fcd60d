#pragma once
// The music player. Until it is built there are no songs: nothing plays, no song ever starts, and
// a song id has no name.
#include <functional>
#include <string>
#include "engine/component.hpp"

class MusicController : public engine::Component {
public:
    void volume_set(float volume);
    void callback_song_started_set(std::function<void(int)> callback);
    void init(bool is_first_song_random, int first_song_index, bool is_downloads_allowed, bool is_player_paused);
    void mute(bool is_mute);
    void skip_to_next();
    std::string external_songs_name(int song_id) const;

private:
    std::function<void(int)> _callback_song_started;
};
