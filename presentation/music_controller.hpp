#pragma once
// The background music on its own audio source: shipped songs from the assets and downloadable
// songs from the song store. At start-up it sorts the downloadable songs into those on the device
// and those to download, downloads the missing ones one at a time in the background, and runs a
// player loop that plays a requested or random song and looks every 2.0 s of real time whether
// the song has ended or a change was asked for.
//
// Song numbers: shipped song k is internal -(k + 1), downloadable song j is internal j; the
// external number is internal + S (S shipped songs), so external 0 .. S - 1 are the shipped songs
// from the last to the first, then the downloadable ones in order.
//
// A music volume of 0 is silence: the player pauses and stays paused, whatever else asks it to
// play, until the volume is above 0 again.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "services/asset_reference.hpp"

namespace engine {
class AudioSource;
}

class MusicController : public engine::Component {
public:
    engine::AudioSource* _audio_source = nullptr;
    // Shipped songs: clip paths under the assets folder, and their names.
    std::vector<std::string> _audioclip_resource;
    std::vector<std::string> _audioclip_resource_song_name;
    std::vector<std::string> _addressable_songs_names;
    std::vector<AssetReference> _addressable_songs_reference;
    std::vector<int> _songs_can_play_list;
    std::function<void(int)> _callback_song_started;
    std::deque<int> _songs_need_to_download_list;
    bool _is_allow_downloads = false;
    bool _is_songs_downloading_running = false;
    float _audio_volume = 1.0f;
    bool _is_player_paused = true;
    bool _is_initiate_change_song = false;
    int _desired_song_internal_index = 0;
    bool _desired_is_random = false;
    static constexpr double _waiting_between_polling_song_done_or_request_in_seconds = 2.0;
    bool _is_initiate_unmute = false;
    bool _is_initialized = false;
    // The music switch as last set before the start-up ended: the start-up plays only when it is
    // on, so a switch turned during the first seconds is not undone when the songs are ready.
    bool _is_paused_at_initialization = true;
    int _last_playing_internal_index = 0;

    void init(bool is_first_random, int first_song_external_index, bool is_allow_downloads, bool is_player_paused);
    void change_is_allow_downloads(bool is_allow_downloads);
    void song_play(bool is_random, int song_internal_index);
    void external_song_play(bool is_random, int song_external_index);
    void skip_to_next();
    void mute(bool is_mute);
    void volume_set(float volume);
    void start_player(bool is_player_paused);
    void callback_song_started_set(std::function<void(int)> callback);

    int external_total_songs_amount() const;
    std::string external_songs_name(int song_external_index) const;
    bool check_if_song_need_to_be_downloaded(int song_external_index) const;
    int get_last_playing_external() const;
    int internal_to_external_song_id(int song_internal_index) const;
    int external_to_internal_songs_id(int song_external_index) const;

    // The player loop is running (at most one does).
    bool is_player_running() const { return is_routine_running(_player_loop); }

private:
    int shipped_amount() const { return static_cast<int>(_audioclip_resource.size()); }
    int downloadable_amount() const { return static_cast<int>(_addressable_songs_reference.size()); }
    bool is_playable(int song_internal_index) const;

    engine::Routine<> start_up(bool is_first_random, int first_song_external_index, bool is_allow_downloads);
    engine::Routine<> downloader();
    engine::Routine<> player_loop();
    engine::Routine<> choose_and_play();
    engine::Routine<> wait_for_song_end();
    engine::AudioClipRef shipped_clip(int song_internal_index);
    void play_clip(int song_internal_index, engine::AudioClipRef clip);
    void resume();
    void stop_and_release();

    engine::RoutineHandle _player_loop;
};
