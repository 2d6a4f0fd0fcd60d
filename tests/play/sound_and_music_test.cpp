// Sound and music on the whole game: what a player hears while opening a level, sliding tiles and
// winning, and the store's songs arriving on first start and playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "board_solver.hpp"
#include "engine/audio_device.hpp"
#include "engine/audio_source.hpp"
#include "game_session.hpp"
#include "presentation/music_controller.hpp"

namespace play_test {
namespace {

// The clips started since the last clear, with their loop flags.
std::vector<std::pair<std::string, bool>> played() {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& call : engine::recording_audio_device()->calls())
        if (call.operation == "play") out.emplace_back(call.clip, call.loop);
    return out;
}
bool was_played(const std::string& prefix, bool loop = false) {
    const auto all = played();
    return std::any_of(all.begin(), all.end(),
                       [&](const auto& p) { return p.first.rfind(prefix, 0) == 0 && p.second == loop; });
}

TEST(SoundAndMusic, ALevelIsHeardFromItsWindowToItsWin) {
    TemporaryFolder folder;
    ASSERT_NE(engine::recording_audio_device(), nullptr);
    engine::recording_audio_device()->clear_calls();
    GameSession game(folder.path());  // presses the main menu's pack button
    game.frames(30);
    EXPECT_TRUE(was_played("ui_button_click"));
    EXPECT_TRUE(was_played("ui_window_change"));
    EXPECT_TRUE(was_played("airplane_fly_noise", true));
    EXPECT_TRUE(was_played("city_noise", true));

    engine::recording_audio_device()->clear_calls();
    const auto presses = find_solving_presses(game.board()._board_data._board_logical_state,
                                              game.levels()._levels_01[0].board_data);
    ASSERT_TRUE(presses.has_value());
    for (const model::Position cell : *presses) {
        game.press(cell);
        if (game.levels().is_level_completed()) break;
    }
    ASSERT_TRUE(game.levels().is_level_completed());
    game.frames(10);
    EXPECT_TRUE(was_played("tile_touched_"));
    EXPECT_TRUE(was_played("tile_released_"));
    EXPECT_TRUE(was_played("success"));
    EXPECT_TRUE(was_played("win_male") || was_played("win_female"));
}

TEST(SoundAndMusic, TheStoreSongsArriveOnFirstStartAndPlay) {
    TemporaryFolder folder;
    GameSession game(folder.path(), false);
    MusicController& music = *game.components()._music_controller;
    // The downloads run on the loader's thread, in real time.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (music._songs_can_play_list.size() < 5 && std::chrono::steady_clock::now() < give_up) {
        game.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(music._songs_can_play_list.size(), 5u);
    EXPECT_TRUE(music._songs_need_to_download_list.empty());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cache" / "songs" / "copper_kites.ogg"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cache" / "songs" / "evening_tiles.ogg"));
    EXPECT_FALSE(music.check_if_song_need_to_be_downloaded(4));

    music.external_song_play(false, 4);
    // Taken at the player's next look (2 s); the song itself is loaded off the main thread, in real
    // time, which a loaded machine can make slower than the test clock.
    game.backend().step_seconds(2.5);
    const auto load_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((music.get_last_playing_external() != 4 || !music._audio_source->clip()) &&
           std::chrono::steady_clock::now() < load_deadline) {
        game.backend().step_seconds(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(music.get_last_playing_external(), 4);
    EXPECT_EQ(game.gameplay()._music_last_song_id_playing, 4);
    ASSERT_TRUE(music._audio_source->clip());
    EXPECT_EQ(music._audio_source->clip()->name, "evening_tiles");
    EXPECT_TRUE(music._audio_source->is_playing());
    EXPECT_FLOAT_EQ(music._audio_source->volume(), game.saved().get_music_volume());
}

}  // namespace
}  // namespace play_test
