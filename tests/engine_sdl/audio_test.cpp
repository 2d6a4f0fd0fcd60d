/*
 * Checks how sound lengths are read, how the recording device tracks its voices, and how the SDL
 * mixer plays. Sound files are written into a temporary folder for each test. The recording device
 * follows a test clock moved by hand, while the mixer runs on SDL's dummy driver in real time. SDL
 * reads its driver from the environment, so each SDL test sets it before opening the audio.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/audio_device.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "sound_files.hpp"
#include "tests/support/unique_temp.hpp"

namespace engine {
namespace {

TEST(SoundFileLength, ReadsWavAndOggHeaders) {
    const test_support::TemporaryFolder folder;
    EXPECT_NEAR(sound_file_length(test_sounds::write_wav(folder / "ombrevane_len.wav", 0.75)), 0.75, 1e-3);
    // 132300 samples at 44100 per second make 3 seconds. The file holds headers only, so the
    // length cannot come from decoding sound.
    EXPECT_NEAR(sound_file_length(test_sounds::write_ogg_headers(folder / "ombrevane_len.ogg", 44100, 44100 * 3)), 3.0,
                1e-9);
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(folder / "ombrevane_len.txt") << "not a sound";
    EXPECT_EQ(sound_file_length(folder / "ombrevane_len.txt"), 0.0);
    EXPECT_EQ(sound_file_length(folder / "ombrevane_missing.wav"), 0.0);
}

TEST(RecordingAudio, VoicesEndPauseAndLoopOnTheEngineClock) {
    const test_support::TemporaryFolder folder;
    TestClock& clock = install_test_clock();
    RecordingAudioDevice device;
    auto clip = device.load_clip(test_sounds::write_wav(folder / "ombrevane_rec.wav", 1.0), false);
    ASSERT_TRUE(clip);
    const VoiceId once = device.play(clip, false, 0.5f, 0.0);
    const VoiceId looped = device.play(clip, true, 1.0f, 0.0);
    clock.advance(0.4);
    EXPECT_TRUE(device.is_playing(once));
    EXPECT_NEAR(device.position(once), 0.4, 1e-6);
    device.pause(once);
    clock.advance(5.0);
    EXPECT_FALSE(device.is_playing(once));  // paused
    EXPECT_NEAR(device.position(once), 0.4, 1e-6);
    EXPECT_TRUE(device.is_playing(looped));
    EXPECT_NEAR(device.position(looped), 0.4, 1e-6);  // 5.4 s into a looping 1 s clip
    device.resume(once);
    // The 5 seconds spent paused do not count: 0.4 + 0.7 = 1.1 is past the end of the 1 second
    // clip.
    clock.advance(0.7);
    EXPECT_FALSE(device.is_playing(once));  // ended
    device.stop(looped);
    EXPECT_FALSE(device.is_playing(looped));
    // Two plays, a pause, a resume and a stop make at least five calls. Clips are listed by file
    // name without folder or extension.
    ASSERT_GE(device.calls().size(), 5u);
    EXPECT_EQ(device.calls()[0].operation, "play");
    EXPECT_EQ(device.calls()[0].clip, "ombrevane_rec");
    EXPECT_FALSE(device.calls()[0].loop);
    EXPECT_EQ(device.calls().back().operation, "stop");
    EXPECT_EQ(device.load_clip(folder / "ombrevane_missing.wav", false), nullptr);
}

TEST(SdlAudio, NoSoundDeviceKeepsTheGameSilentWithOneWarning) {
    const test_support::TemporaryFolder folder;
    // The final 1 replaces a value already set in the environment.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log::clear_capture();
    // False reports that no device opened; the recording device then stands in, so later calls
    // still return real voices.
    EXPECT_FALSE(sdl::install_sdl_audio());
    EXPECT_NE(recording_audio_device(), nullptr);
    EXPECT_TRUE(audio_device().is_silent());
    int warnings = 0;
    for (const auto& line : log::captured())
        warnings += line.level == log::Level::warning && line.text.find("no sound device") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // The game's calls still work.
    auto clip = audio_device().load_clip(test_sounds::write_wav(folder / "ombrevane_silent.wav", 0.2), false);
    EXPECT_NE(audio_device().play(clip, false, 1.0f, 0.0), no_voice);
}

TEST(SdlAudio, MixerPlaysPausesResumesAndStopsOnTheDummyDevice) {
    const test_support::TemporaryFolder folder;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = sdl::SdlAudio::open();
    ASSERT_TRUE(mixer);
    auto clip = mixer->load_clip(test_sounds::write_wav(folder / "ombrevane_mix.wav", 2.0), false);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 2.0, 0.01);
    const VoiceId voice = mixer->play(clip, false, 0.8f, 0.0);
    ASSERT_NE(voice, no_voice);
    EXPECT_TRUE(mixer->is_playing(voice));
    mixer->pause(voice);
    EXPECT_FALSE(mixer->is_playing(voice));
    const double held = mixer->position(voice);
    // A position that kept running through the pause would move by about 0.03 s here.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_DOUBLE_EQ(mixer->position(voice), held);
    mixer->resume(voice);
    EXPECT_TRUE(mixer->is_playing(voice));
    mixer->set_position(voice, 1.5);
    // Only a lower bound holds, because the voice plays on after the jump.
    EXPECT_GE(mixer->position(voice), 1.5);
    mixer->stop(voice);
    EXPECT_FALSE(mixer->is_playing(voice));
    EXPECT_EQ(mixer->position(voice), 0.0);
    // Nine effect channels at once, each its own voice.
    std::vector<VoiceId> voices;
    // Looping keeps the voices from ending before they are checked.
    for (int i = 0; i < 9; ++i) voices.push_back(mixer->play(clip, true, 1.0f, 0.0));
    for (VoiceId v : voices) EXPECT_TRUE(mixer->is_playing(v));
    mixer->stop(voices[3]);
    EXPECT_FALSE(mixer->is_playing(voices[3]));
    EXPECT_TRUE(mixer->is_playing(voices[4]));
    EXPECT_EQ(mixer->load_clip(folder / "ombrevane_missing.ogg", true), nullptr);
}

}  // namespace
}  // namespace engine
