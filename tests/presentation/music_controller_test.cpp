// The music player on the headless back end: song numbers, the start-up sort and the downloader,
// playing, pausing and resuming, the volume (0 is silence), skipping, songs that cannot be played.
// The songs' loader is scripted; the audio device records what the source is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_source.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/routine_runner.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "presentation/music_controller.hpp"
#include "services/scripted_asset_loader.hpp"
#include "tests/engine_sdl/sound_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

// A clip with only a name and a length and no sound data, since the tests go by which song plays
// and for how long.
engine::AudioClipRef song_clip(const std::string& name, double seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->length = seconds;
    c->streamed = true;
    return c;
}

// Three shipped songs of 5, 6 and 7 s ("s0" .. "s2", named "Zero" .. "Two") and two downloadable
// ones of 8 and 9 s ("song_a" on the device, "song_b" to download), at 10 frames a second.
class MusicTest : public testing::Test {
protected:
    void SetUp() override { build(); }
    // Also called by build, so it must cope with a first call when nothing exists yet. The back
    // end goes before the scene it was built on. Dropping the registered loader destroys the
    // scripted one, so the raw loader pointer is valid only until then.
    void TearDown() override {
        backend.reset();
        scene.reset();
        set_remote_asset_loader(nullptr);
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // A fresh scene, loader and player.
    void build() {
        // Tests that run a table of cases call build again for each case, so what the previous
        // case left must go first.
        TearDown();
        started.clear();
        started_at.clear();
        engine::log::set_stderr_enabled(false);
        // Tests that count log lines must see only those of their own scene.
        engine::log::clear_capture();
        scene = std::make_unique<engine::Scene>();
        folder = test_support::unique_temp_folder("ombrevane-music");
        auto owned = std::make_unique<ScriptedAssetLoader>();
        // The raw pointer is taken before ownership moves away, so that tests can still change the
        // scripts and read the calls.
        loader = owned.get();
        set_remote_asset_loader(std::move(owned));
        // A download size of 0 means the song is already on the device; the 500 of song_b means it
        // has to be fetched. Tests change these scripts after build and before init.
        loader->scripts["song_a"] = {false, 0, {}, song_clip("song_a", 8.0)};
        loader->scripts["song_b"] = {false, 500, {}, song_clip("song_b", 9.0)};

        auto& object = scene->create_object("MusicController");
        music = &object.add_component<MusicController>();
        source = &scene->create_object("MusicSource", &object).add_component<engine::AudioSource>();
        music->_audio_source = source;
        // At 1000 samples a second, 1000 * (5 + k) samples make songs of 5, 6 and 7 s.
        for (int k = 0; k < 3; ++k)
            music->_audioclip_resource.push_back(
                test_sounds::write_ogg_headers(folder / ("s" + std::to_string(k) + ".ogg"), 1000, 1000u * (5 + k)).string());
        music->_audioclip_resource_song_name = {"Zero", "One", "Two"};
        music->_addressable_songs_reference = {AssetReference("song_a"), AssetReference("song_b")};
        music->_addressable_songs_names = {"A", "B"};
        // Records which song started and when, by the engine's clock, so that tests can measure
        // the time between songs. Resuming a paused song adds no entry.
        music->callback_song_started_set([this](int external) {
            started.push_back(external);
            started_at.push_back(engine::clock().real_time());
        });
        scene->start();
        engine::HeadlessBackend::Options options;
        // One frame is 0.1 s, which is why the time checks below allow 0.11: one frame and a
        // little rounding.
        options.frame_step_seconds = 0.1;
        backend = std::make_unique<engine::HeadlessBackend>(*scene, options);
    }

    void run(double seconds) { backend->step_seconds(seconds); }
    // Frames until the start-up routine has finished (and, unpaused, the first song started).
    void start(bool is_allow_downloads, bool is_player_paused) {
        music->init(true, 0, is_allow_downloads, is_player_paused);
        // Waits at most 50 frames, or 5 s, so a start-up that never ends fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 50 && (!music->_is_initialized || (!is_player_paused && started.empty())); ++i)
            backend->step_frame();
        ASSERT_TRUE(music->_is_initialized);
    }
    // Empty when the source is paused, stopped or has no clip, so one comparison covers both
    // whether something plays and what.
    std::string playing() const { return source->is_playing() && source->clip() ? source->clip()->name : ""; }
    // The clip each external number plays.
    static std::string clip_of(int external) {
        // Indexed by external number: the shipped songs come in reverse, then the two downloadable
        // ones.
        const char* names[] = {"s2", "s1", "s0", "song_a", "song_b"};
        return names[external];
    }
    std::vector<int> playable() const { return music->_songs_can_play_list; }
    std::vector<int> to_download() const { return {music->_songs_need_to_download_list.begin(), music->_songs_need_to_download_list.end()}; }
    int count_calls(const std::string& call) const {
        return static_cast<int>(std::count(loader->calls.begin(), loader->calls.end(), call));
    }

    std::filesystem::path folder;
    // The back end is declared after the scene and so is destroyed before it. The three raw
    // pointers further down own nothing; build sets them anew each time.
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::HeadlessBackend> backend;
    ScriptedAssetLoader* loader = nullptr;
    MusicController* music = nullptr;
    engine::AudioSource* source = nullptr;
    std::vector<int> started;
    std::vector<double> started_at;
};

TEST_F(MusicTest, ExternalNumbersNameTheShippedSongsBackwardsThenTheDownloadableOnes) {
    EXPECT_EQ(music->external_total_songs_amount(), 5);
    // The value is what internal number 0, the first downloadable song, maps to.
    EXPECT_EQ(music->get_last_playing_external(), 3);  // before any song
    // With three shipped songs, internal = external - 3. Negative numbers are shipped songs,
    // counted from -1, so -3 is the third one, Two; numbers from 0 up index the downloadable
    // songs. Both of those count as still to be downloaded because init has not run and no size
    // has been asked for, even though song_a is on the device.
    struct Case {
        int external, internal;
        const char* name;
        bool to_download;
    } cases[] = {{0, -3, "Two", false}, {1, -2, "One", false}, {2, -1, "Zero", false}, {3, 0, "A", true}, {4, 1, "B", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(music->external_to_internal_songs_id(c.external), c.internal);
        EXPECT_EQ(music->internal_to_external_song_id(c.internal), c.external);
        EXPECT_EQ(music->external_songs_name(c.external), c.name);
        EXPECT_EQ(music->check_if_song_need_to_be_downloaded(c.external), c.to_download) << c.external;
    }
}

TEST_F(MusicTest, StartUpSortsTheDownloadableSongsAndDownloadsTheMissingOnes) {
    struct Case {
        const char* what;
        bool a_size_fails;
        std::vector<int> playable_at_start, to_download_at_start;
    } cases[] = {
        {"song_a on the device", false, {-1, -2, -3, 0}, {1}},
        // A size that cannot be found out (no catalogue, no network) is not "on the device".
        {"song_a's size request fails", true, {-1, -2, -3}, {0, 1}},
    };
    for (const Case& c : cases) {
        build();
        // Set after build, which writes fresh scripts, and before the start-up asks for the sizes.
        loader->scripts["song_a"].size_fails = c.a_size_fails;
        start(false, true);
        EXPECT_EQ(playable(), c.playable_at_start) << c.what;
        EXPECT_EQ(to_download(), c.to_download_at_start) << c.what;
        // A second without any download shows that the list alone does not set the downloader off;
        // it waits for the permission given next.
        run(1.0);
        EXPECT_EQ(count_calls("download song_b"), 0) << c.what;  // downloads not allowed yet
        music->change_is_allow_downloads(true);
        run(1.0);
        EXPECT_TRUE(to_download().empty()) << c.what;
        EXPECT_EQ(playable().size(), 5u) << c.what;
        // A finished download must give its request back; one still held would show up here.
        EXPECT_EQ(loader->live_requests(), 0) << c.what;
        EXPECT_TRUE(started.empty()) << c.what;  // started paused
    }
}

TEST_F(MusicTest, TheSwitchTurnedWhileTheSongsAreReadiedDecidesWhetherTheStartUpPlays) {
    struct Case {
        const char* what;
        bool saved_paused;
        std::vector<bool> switched_during;  // mute(value) calls before the start-up ends
        bool plays;
    } cases[] = {
        {"on, left alone", false, {}, true},
        {"on, turned off", false, {true}, false},
        {"off, turned on", true, {false}, true},
        {"on, turned off and on again", false, {true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        // The answer takes 0.5 s, so the start-up is still waiting after the single frame below,
        // and the mute calls land in the middle of it.
        loader->frames = 5;  // the catalogue takes a few frames to answer
        music->init(true, 0, false, c.saved_paused);
        backend->step_frame();
        ASSERT_FALSE(music->_is_initialized);
        for (bool is_mute : c.switched_during) music->mute(is_mute);
        run(3.0);
        ASSERT_TRUE(music->_is_initialized);
        // Whatever was set last before the start-up ends decides, not the saved setting: off and
        // then on again plays.
        EXPECT_EQ(!started.empty(), c.plays);
        EXPECT_EQ(!playing().empty(), c.plays);
    }
}

TEST_F(MusicTest, AFailedDownloadIsRetriedAfterTheOthers) {
    // A size above 0 puts song_a on the download list as well. Its first two attempts fail and the
    // third succeeds.
    loader->scripts["song_a"].download_size = 100;
    loader->scripts["song_a"].download_results = {false, false, true};
    music->init(true, 0, true, true);
    run(3.0);
    // Keeps only the calls that begin with the word download, in order, leaving out the size
    // requests and loads.
    const std::vector<std::string> downloads = [&] {
        std::vector<std::string> d;
        for (const auto& call : loader->calls)
            if (call.rfind("download", 0) == 0) d.push_back(call);
        return d;
    }();
    // After its first failure song_a goes behind song_b. Once song_b is done it is alone in the
    // list, so its last two attempts follow each other.
    EXPECT_EQ(downloads, (std::vector<std::string>{"download song_a", "download song_b", "download song_a",
                                                    "download song_a"}));
    // Songs join the playable list in the order their downloads finish, so song_b (1) comes before
    // song_a (0).
    EXPECT_EQ(playable(), (std::vector<int>{-1, -2, -3, 1, 0}));
    EXPECT_FALSE(music->_is_songs_downloading_running);
}

TEST_F(MusicTest, PlaysRandomSongsOneAfterAnotherLookingEveryTwoSeconds) {
    start(true, false);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(playing(), clip_of(started[0]));
    EXPECT_EQ(music->get_last_playing_external(), started[0]);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    // Lengths by external number: 0 is the last shipped song, of 7 s.
    const double lengths[] = {7, 6, 5, 8, 9};
    // Long enough for four starts in the slowest case: three songs of 9 s, each followed by a wait
    // of up to 2.1 s, take 33.3 s.
    run(40.0);
    ASSERT_GE(started.size(), 4u);
    for (size_t i = 1; i < started.size(); ++i) {
        // The next song starts at the first look after the end: within one 2 s poll.
        const double gap = started_at[i] - started_at[i - 1] - lengths[started[i - 1]];
        // A song must not be cut short; the tiny allowance is for rounding.
        EXPECT_GE(gap, -1e-6) << i;
        EXPECT_LE(gap, 2.0 + 0.11) << i;
    }
    EXPECT_TRUE(music->is_player_running());
}

TEST_F(MusicTest, MuteThenUnmuteWithinAPollKeepsTheSongGoing) {
    start(true, false);
    run(0.5);
    const std::string song = playing();
    ASSERT_FALSE(song.empty());
    auto* device = engine::recording_audio_device();
    ASSERT_NE(device, nullptr);
    // Forgets the calls made while the song was starting, so that only those after the mute are
    // judged.
    device->clear_calls();
    // Muting only sets a wish that the player reads at its next look, 2 s after the song began.
    // Here it is taken back after 1 s, so the look finds nothing to do.
    music->mute(true);
    run(0.5);
    music->mute(false);
    run(3.0);
    EXPECT_EQ(playing(), song);
    // The song's position equals the time since it started, so it was not held up even for a
    // moment.
    EXPECT_NEAR(source->time(), engine::clock().real_time() - started_at[0], 0.11);
    for (const auto& call : device->calls()) EXPECT_NE(call.operation, "pause");
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(MusicTest, MutePausesAtTheNextLookAndUnmuteGoesOnWhereItStopped) {
    start(true, false);
    run(0.5);
    const std::string song = playing();
    music->mute(true);
    // Up to 2 s until the next look, and a little more so that rounding does not leave out its
    // frame.
    run(2.05);
    EXPECT_EQ(playing(), "");
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(music->is_player_running());
    const double held = source->time();
    // The song went on between the mute and the look, so it is held later than the 0.5 s at which
    // it was muted.
    EXPECT_GT(held, 0.5);
    run(3.0);
    EXPECT_NEAR(source->time(), held, 1e-9);
    music->mute(false);
    // Unlike muting, unmuting takes effect within a frame instead of waiting for the next look.
    run(0.1);
    EXPECT_EQ(playing(), song);
    EXPECT_FALSE(source->mute());
    EXPECT_NEAR(source->time(), held + 0.1, 0.11);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(MusicTest, AVolumeOfZeroIsSilenceUntilTheVolumeGoesUpAgain) {
    start(true, false);
    run(0.5);
    const std::string song = playing();
    music->volume_set(0.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);  // silent at once
    // What the settings do after every volume change: switch the music on.
    music->mute(false);
    // Long enough for a look to pass: the volume drops at once, but the song is paused only at the
    // look, and switching the music on must not prevent that.
    run(3.0);
    EXPECT_EQ(playing(), "");
    EXPECT_FALSE(music->is_player_running());
    const double held = source->time();
    // With the volume at 0 neither the switch nor a request to start the player may bring the song
    // back; only a higher volume does.
    music->mute(false);
    music->start_player(false);
    run(3.0);
    EXPECT_EQ(playing(), "");
    music->volume_set(0.5f);
    run(0.1);
    EXPECT_EQ(playing(), song);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_NEAR(source->time(), held + 0.1, 0.11);
    // The same song went on from where it was held, so no second start was reported.
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(MusicTest, ASavedVolumeOfZeroKeepsTheMusicOffFromTheStart) {
    // Start-up's order: the saved volume, the player, then the music switch.
    music->volume_set(0.0f);
    music->init(true, 0, true, false);
    music->mute(false);
    // Although the player was not started paused and the switch is on, a volume of 0 keeps even
    // the first song from starting.
    run(10.0);
    music->mute(false);
    run(3.0);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(playing(), "");
    // With no song to resume, raising the volume starts a first one, without waiting for a 2 s
    // look.
    music->volume_set(0.7f);
    run(0.2);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(playing(), clip_of(started[0]));
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
}

TEST_F(MusicTest, SkipToNextStartsOneRandomSongWhichMayBeTheSameAgain) {
    start(true, false);
    run(1.0);
    ASSERT_EQ(started.size(), 1u);
    int repeats = 0;
    for (int i = 0; i < 30; ++i) {
        const size_t before = started.size();
        music->skip_to_next();
        run(2.3);  // the next look, and a frame or two to load a downloaded song
        ASSERT_EQ(started.size(), before + 1) << i;
        EXPECT_EQ(playing(), clip_of(started.back()));
        // Compares the song just started with the one before it. If five songs are drawn evenly,
        // thirty skips without a single repeat have a chance of about 1 in 800.
        repeats += started[before] == started[before - 1];
    }
    EXPECT_GT(repeats, 0);
    // Thirty skips must not leave thirty players behind: a skip is served by the one routine
    // already running.
    EXPECT_EQ(scene->routines().running_count(*music), 1u);  // the player; the downloader is done
}

TEST_F(MusicTest, SongsThatCannotBeLoadedAreLeftOutWithoutStoppingTheGame) {
    // Points the three shipped songs at files that do not exist, before init reads the list.
    for (auto& resource : music->_audioclip_resource) resource += ".missing";
    loader->scripts["song_a"].download_size = 100;
    loader->frames = 40;  // every answer takes 4 s
    // Without a script the loader has no song_b to give, so song_a is the only song left that can
    // play.
    loader->scripts.erase("song_b");
    music->init(true, 0, true, false);
    // The size, download and load of song_a take 4 s each, so at least 12 s pass before it can
    // play.
    run(24.0);  // would never return if the player looped without waiting
    int left_out = 0;
    for (const auto& line : engine::log::captured())
        left_out += line.text.find("MusicController, the song") != std::string::npos;
    // A song that fails is dropped from the choice; if it stayed, it would be tried and logged
    // again.
    EXPECT_EQ(left_out, 3);  // once per shipped song
    EXPECT_EQ(started, (std::vector<int>{3}));
    EXPECT_EQ(playing(), "song_a");
}

TEST_F(MusicTest, ARequestedSongMissingFromTheDeviceIsSkippedWhileDownloadsAreOff) {
    start(false, true);
    // Takes an internal number: 1 is song_b, which is external 4.
    music->song_play(false, 1);  // song_b, not downloaded
    run(0.3);
    // A request starts a song even though the player was started paused; as song_b is not there,
    // another one takes its place.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0], 4);
    EXPECT_EQ(count_calls("load song_b"), 0);

    // Allowed, it is loaded on request, played, and its asset released after it.
    music->change_is_allow_downloads(true);
    music->external_song_play(false, 4);
    // The request is served at the next look, up to 2 s away, with a few frames left for loading.
    run(2.3);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], 4);
    EXPECT_EQ(playing(), "song_b");
    EXPECT_TRUE(music->_addressable_songs_reference[1].asset());
    run(11.0);  // song_b has ended and another song plays
    ASSERT_GE(started.size(), 3u);
    // The next song is drawn at random and may be song_b again, so what is expected depends on
    // what is playing now.
    const bool b_playing = playing() == "song_b";
    EXPECT_EQ(static_cast<bool>(music->_addressable_songs_reference[1].asset()), b_playing);
    // The condition covers both comparisons: one request is held while a downloadable song plays
    // and none during a shipped one, so assets do not pile up from song to song.
    EXPECT_EQ(loader->live_requests(), b_playing || playing() == "song_a" ? 1 : 0);
}

}  // namespace
