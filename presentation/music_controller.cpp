/*
 * Plays songs one after another, taken from shipped clips and from downloadable ones. start_up
 * sorts the songs into a playable list and a list still to be downloaded, downloader moves songs
 * from the second to the first, and player_loop alternates between choosing a song and waiting for
 * its end. The public calls mostly set flags, which the running loop acts on at its next look, so
 * a change or a pause can lag by one polling interval. Internally shipped songs have negative
 * indexes and downloadable ones count from 0; callers use external indexes, which start at 0 with
 * the shipped songs.
 */
#include "presentation/music_controller.hpp"

#include <algorithm>

#include "engine/audio_source.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "services/addressable_tools.hpp"

void MusicController::init(bool is_first_random, int first_song_external_index, bool is_allow_downloads,
                           bool is_player_paused) {
    // Stored before the routine starts, because start_up reads it at its end; a mute call made in
    // the meantime may still change it.
    _is_paused_at_initialization = is_player_paused;
    start_routine(start_up(is_first_random, first_song_external_index, is_allow_downloads));
}

engine::Routine<> MusicController::start_up(bool is_first_random, int first_song_external_index,
                                            bool is_allow_downloads) {
    engine::Routine<> loader_init = AddressableTools::init();
    co_await loader_init;
    // Three shipped songs become -1, -2 and -3. They count as playable until a load fails.
    for (int k = 0; k < shipped_amount(); ++k) _songs_can_play_list.push_back(-(k + 1));
    for (int j = 0; j < downloadable_amount(); ++j) {
        engine::Routine<bool> check = AddressableTools::is_downloaded(_addressable_songs_reference[static_cast<size_t>(j)]);
        const auto downloaded = co_await check;
        // A check that gives no result counts as not downloaded.
        if (downloaded.value_or(false)) _songs_can_play_list.push_back(j);
        else _songs_need_to_download_list.push_back(j);
    }
    // Has to be set before the next two calls: downloader and start_player both give up while it
    // is false.
    _is_initialized = true;
    change_is_allow_downloads(is_allow_downloads);
    if (!_is_paused_at_initialization) song_play(is_first_random, first_song_external_index - shipped_amount());
}

void MusicController::change_is_allow_downloads(bool is_allow_downloads) {
    _is_allow_downloads = is_allow_downloads;
    // Switching downloads off does not break off the song being fetched; downloader sees the flag
    // before it takes the next one.
    if (_is_allow_downloads && !_is_songs_downloading_running) start_routine(downloader());
}

// One song at a time; a failed one goes to the end of the list, so the others are tried first.
engine::Routine<> MusicController::downloader() {
    if (!_is_initialized || _is_songs_downloading_running) {
        co_await engine::next_frame();
        co_return;
    }
    // Nothing is awaited between the test above and this line, so two downloaders cannot both get
    // past it.
    _is_songs_downloading_running = true;
    for (;;) {
        if (!_is_allow_downloads || _songs_need_to_download_list.empty()) {
            _is_songs_downloading_running = false;
            co_await engine::next_frame();
            co_return;
        }
        const int j = _songs_need_to_download_list.front();
        _songs_need_to_download_list.pop_front();
        engine::Routine<bool> download = AddressableTools::pre_download(_addressable_songs_reference[static_cast<size_t>(j)]);
        const auto downloaded = co_await download;
        if (downloaded.value_or(false)) _songs_can_play_list.push_back(j);
        else _songs_need_to_download_list.push_back(j);
        // Gives up the frame after each song, so that downloads failing at once cannot keep the
        // loop spinning.
        co_await engine::next_frame();
    }
}

void MusicController::song_play(bool is_random, int song_internal_index) {
    _desired_is_random = is_random;
    _desired_song_internal_index = song_internal_index;
    _is_initiate_change_song = true;
    // Does nothing if the player already runs, since the loop finds the request itself. If it is
    // paused, the request also ends the pause, unless the volume is 0.
    start_player(false);
}

void MusicController::external_song_play(bool is_random, int song_external_index) {
    song_play(is_random, external_to_internal_songs_id(song_external_index));
}

void MusicController::skip_to_next() {
    // The index is not used for a random choice, which may also land on the same song again.
    _desired_song_internal_index = 0;
    _desired_is_random = true;
    _is_initiate_change_song = true;
    start_player(false);
}

void MusicController::mute(bool is_mute) {
    if (!_is_initialized) _is_paused_at_initialization = is_mute;
    if (is_mute) {
        _is_player_paused = true;
        return;
    }
    if (!_is_initialized) return;
    // A source that still plays means the loop has not acted on the pause yet, so clearing the
    // paused flag is enough; otherwise the song must be resumed.
    _is_initiate_unmute = _audio_source == nullptr || !_audio_source->is_playing();
    start_player(false);
}

void MusicController::volume_set(float volume) {
    if (volume <= 0.0f) {
        // Silent at once; the player pauses at its next look and stays paused.
        _audio_volume = 0.0f;
        _is_player_paused = true;
        if (_audio_source != nullptr) _audio_source->set_volume(0.0f);
        return;
    }
    _audio_volume = volume;
    // The new volume must be stored by now, because start_player refuses to start at 0.
    if (_is_player_paused) mute(false);
    // Needed when the loop has not yet noticed a pause made by volume 0: resume does not run then,
    // and the source would stay silent.
    if (!_is_player_paused && _audio_source != nullptr) _audio_source->set_volume(volume);
}

void MusicController::start_player(bool is_player_paused) {
    if (!_is_initialized || !_is_player_paused || is_player_paused) return;
    if (_audio_volume <= 0.0f) return;  // a volume of 0 keeps the music off
    _is_player_paused = false;
    // After a quick pause and unpause the old loop may still be in its polling wait; it simply
    // goes on, and a second one would compete for the same source.
    if (!is_routine_running(_player_loop)) _player_loop = start_routine(player_loop());
}

void MusicController::callback_song_started_set(std::function<void(int)> callback) {
    _callback_song_started = std::move(callback);
}

engine::Routine<> MusicController::player_loop() {
    while (!_is_player_paused) {
        // After an unmute the paused song goes on, so no new one is chosen.
        if (!_is_initiate_unmute) {
            engine::Routine<> choose = choose_and_play();
            co_await choose;
        }
        engine::Routine<> song_end = wait_for_song_end();
        co_await song_end;
    }
}

engine::Routine<> MusicController::choose_and_play() {
    // Without a request the next song is random, so a song that ends by itself is followed by a
    // random one.
    bool is_random = true;
    if (_is_initiate_change_song) {
        _is_initiate_change_song = false;
        // A request made during a pause finds the old clip still on the source. It must go before
        // play_clip overwrites the last index, which tells what to release.
        stop_and_release();
        is_random = _desired_is_random;
    }
    if (is_random && _songs_can_play_list.empty()) {
        // Nothing to play yet (no shipped song loads, none downloaded): look again later.
        co_await engine::wait_real_seconds(_waiting_between_polling_song_done_or_request_in_seconds);
        co_return;
    }
    const int i = is_random ? _songs_can_play_list[static_cast<size_t>(
                                  engine::random::range(0, static_cast<int>(_songs_can_play_list.size())))]
                            : _desired_song_internal_index;
    engine::AudioClipRef clip;
    // Index -1 is position 0 in the shipped list. An index outside both ranges leaves the clip
    // empty.
    if (i < 0 && -i - 1 < shipped_amount()) {
        clip = shipped_clip(i);
    } else if (i >= 0 && i < downloadable_amount()) {
        AssetReference& reference = _addressable_songs_reference[static_cast<size_t>(i)];
        clip = reference.asset();
        // A song not downloaded yet is loaded only if downloads are allowed.
        if (!clip && (is_playable(i) || _is_allow_downloads)) {
            engine::Routine<engine::AudioClipRef> load = AddressableTools::asset_load(reference);
            const auto loaded = co_await load;
            clip = loaded.value_or(nullptr);
        }
    }
    // Without a clip nothing starts playing, so the wait for the song's end returns and the loop
    // chooses again.
    if (clip) {
        play_clip(i, std::move(clip));
    } else {
        _desired_is_random = true;
        // A song that gave nothing is never chosen again in this same frame.
        co_await engine::next_frame();
    }
}

// A shipped song that cannot be loaded is said once and leaves the playable list.
engine::AudioClipRef MusicController::shipped_clip(int song_internal_index) {
    const std::string& resource = _audioclip_resource[static_cast<size_t>(-song_internal_index - 1)];
    engine::AudioClipRef clip = engine::load_audio_clip(resource, true);
    // The erase count is 0 if the song was already taken out, which keeps a repeated request from
    // logging again.
    if (!clip && std::erase(_songs_can_play_list, song_internal_index) > 0)
        engine::log::error("MusicController, the song " + resource + " cannot be loaded: it is left out.");
    return clip;
}

engine::Routine<> MusicController::wait_for_song_end() {
    engine::AudioSource* source = _audio_source;
    if (source == nullptr) {  // nothing to play on: look again later rather than spin
        co_await engine::wait_real_seconds(_waiting_between_polling_song_done_or_request_in_seconds);
        co_return;
    }
    // Must come before the loop, which would take the paused source for a finished song and drop
    // its clip.
    if (_is_initiate_unmute && !source->is_playing()) resume();
    for (;;) {
        // Tested before a change request, so a pause wins; the clip stays on the source and the
        // request stays set for the next start.
        if (_is_player_paused) {
            source->set_volume(0.0f);
            source->set_mute(true);
            source->pause();
            co_return;
        }
        if (source->is_playing() && !_is_initiate_change_song) {
            co_await engine::wait_real_seconds(_waiting_between_polling_song_done_or_request_in_seconds);
            if (_is_initiate_unmute) resume();
            continue;
        }
        stop_and_release();
        co_return;
    }
}

void MusicController::play_clip(int song_internal_index, engine::AudioClipRef clip) {
    _last_playing_internal_index = song_internal_index;
    if (_audio_source != nullptr) {
        _audio_source->set_clip(std::move(clip));
        // Undoes the mute and zero volume that a pause leaves on the source.
        _audio_source->set_mute(false);
        _audio_source->set_volume(_audio_volume);
        _audio_source->play();
        _audio_source->un_pause();
    }
    if (_callback_song_started) _callback_song_started(song_internal_index + shipped_amount());
}

// Goes on where the pause stopped the song.
void MusicController::resume() {
    // Left set, this would make player_loop skip the choice of the next song.
    _is_initiate_unmute = false;
    if (_audio_source == nullptr) return;
    _audio_source->set_volume(_audio_volume);
    _audio_source->set_mute(false);
    _audio_source->un_pause();
}

void MusicController::stop_and_release() {
    if (_audio_source == nullptr) return;
    _audio_source->stop();
    // An empty source means the song was already released, so a second call does not release it
    // twice.
    if (!_audio_source->clip()) return;
    _audio_source->set_clip(nullptr);
    const int last = _last_playing_internal_index;
    // Only downloadable songs have a reference to release; the clip has left the source by now.
    if (last >= 0 && last < downloadable_amount()) _addressable_songs_reference[static_cast<size_t>(last)].release_asset();
}

bool MusicController::is_playable(int song_internal_index) const {
    return std::find(_songs_can_play_list.begin(), _songs_can_play_list.end(), song_internal_index) !=
           _songs_can_play_list.end();
}

int MusicController::external_total_songs_amount() const { return shipped_amount() + downloadable_amount(); }

std::string MusicController::external_songs_name(int song_external_index) const {
    const int i = external_to_internal_songs_id(song_external_index);
    if (i < 0) {
        // With three shipped songs, external 0 is internal -3 and so position 2: shipped songs run
        // backwards in external order.
        const size_t k = static_cast<size_t>(-i - 1);
        return k < _audioclip_resource_song_name.size() ? _audioclip_resource_song_name[k] : std::string();
    }
    return static_cast<size_t>(i) < _addressable_songs_names.size() ? _addressable_songs_names[static_cast<size_t>(i)]
                                                                     : std::string();
}

bool MusicController::check_if_song_need_to_be_downloaded(int song_external_index) const {
    const int i = external_to_internal_songs_id(song_external_index);
    return i >= 0 && !is_playable(i);
}

int MusicController::get_last_playing_external() const { return _last_playing_internal_index + shipped_amount(); }
int MusicController::internal_to_external_song_id(int song_internal_index) const {
    return song_internal_index + shipped_amount();
}
int MusicController::external_to_internal_songs_id(int song_external_index) const {
    return song_external_index - shipped_amount();
}
