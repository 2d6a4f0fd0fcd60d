// Clips decoded on the loading workers: a source that plays a clip before it is decoded sounds
// once it is, and only as its pause or stop since then allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "engine/audio_clip_loader.hpp"
#include "engine/audio_source.hpp"
#include "engine/main_thread.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/worker_pool.hpp"

namespace engine {
namespace {

// The recording device, with clips that decode only once the test opens the gate.
class GatedDevice final : public RecordingAudioDevice {
public:
    // The future is shared because several workers may stand at the gate at once, each with its
    // own clip. The test keeps the promise, and one set_value lets them all through.
    explicit GatedDevice(std::shared_future<void> gate) : _gate(std::move(gate)) {}
    // Makes the clip without touching the disk, so no sound file has to exist. The name is the
    // file's stem: "sounds/click.wav" gives "click", which is what plays() later returns.
    std::shared_ptr<AudioClip> declare_clip(const std::filesystem::path& file) override {
        auto clip = std::make_shared<AudioClip>();
        clip->name = file.stem().string();
        clip->file = file;
        clip->length = 1.0;
        // A clip that is not ready is what makes play() wait instead of reaching the device at
        // once.
        clip->_ready.store(false);
        return clip;
    }
    // Runs on a loading worker and holds it there until the gate opens. Its result carries no
    // sound; the tests look only at readiness and at the recorded calls.
    std::shared_ptr<void> decode_clip(const AudioClip&) override {
        _gate.wait();
        return std::make_shared<int>(1);
    }

private:
    std::shared_future<void> _gate;
};

// Clip names of the play calls alone, in the order they were made. Comparing the whole list
// catches a missing start as well as a doubled one.
std::vector<std::string> plays(const RecordingAudioDevice& device) {
    std::vector<std::string> found;
    for (const auto& call : device.calls())
        if (call.operation == "play") found.push_back(call.clip);
    return found;
}

// Until the clip is decoded and its worker has handed the waiting sources to the main thread,
// which it does a moment after the clip reads as ready.
void wait_until_ready(const AudioClip& clip) {
    // The gate must be open before this is called, or the held workers use up the ten seconds and
    // the check fails.
    ASSERT_TRUE(loading_workers().wait_idle_for(std::chrono::seconds(10)));
    ASSERT_TRUE(clip.is_ready());
}

TEST(AudioClipLoader, APlayAskedBeforeTheClipIsReadySoundsOnceItIs) {
    std::promise<void> open;
    // The device goes in before the loader adds anything, so that the clips are declared and
    // decoded behind the gate.
    set_audio_device(std::make_unique<GatedDevice>(open.get_future().share()));
    RecordingAudioDevice& device = *recording_audio_device();
    AudioClipLoader loader;
    const AudioClipRef click = loader.add("sounds/click.wav");
    ASSERT_TRUE(click);
    EXPECT_EQ(loader.add("sounds/click.wav"), click) << "one clip per file";
    loader.start();

    Scene scene;
    struct Case {
        const char* name;
        void (*after_play)(AudioSource&);
        bool sounds_when_ready;
    };
    // The order matters: the paused case is at index 1, and the end of the test resumes
    // sources[1].
    const Case cases[] = {
        {"played", [](AudioSource&) {}, true},
        {"paused", [](AudioSource& s) { s.pause(); }, false},
        {"stopped", [](AudioSource& s) { s.stop(); }, false},
        {"given another clip", [](AudioSource& s) { s.set_clip(nullptr); }, false},
    };
    // Runs parallel to cases: sources[i] was treated as cases[i] says.
    std::vector<AudioSource*> sources;
    for (const Case& c : cases) {
        AudioSource& source = scene.create_object(c.name).add_component<AudioSource>();
        source.set_clip(click);
        source.set_volume(0.5f);
        source.set_loop(true);
        source.play();
        c.after_play(source);
        EXPECT_EQ(source.is_playing(), c.sounds_when_ready) << c.name << ": counts as playing while it waits";
        sources.push_back(&source);
    }
    EXPECT_TRUE(plays(device).empty()) << "nothing sounds before the clip is decoded";

    open.set_value();
    wait_until_ready(*click);
    // The starts handed over by the worker happen here, on the test's own thread, and not while
    // the clip is being decoded.
    main_thread::run_posted();
    ASSERT_EQ(plays(device), std::vector<std::string>{"click"}) << "only the source still playing starts";
    // This refers into the device's list of calls, so it is read before un_pause() below adds
    // another one.
    const auto& started = device.calls().back();
    EXPECT_FLOAT_EQ(started.value, 0.5f);
    EXPECT_TRUE(started.loop);
    for (size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(sources[i]->is_playing(), cases[i].sounds_when_ready) << cases[i].name;

    // The clip is decoded by now, so going on starts the sound directly, with no posted step in
    // between.
    sources[1]->un_pause();
    EXPECT_EQ(plays(device).size(), 2u) << "the paused one starts when it goes on";
    EXPECT_TRUE(sources[1]->is_playing());
    // Running the queue once more shows that no second start was left in it: the count stays at
    // two.
    main_thread::run_posted();
    EXPECT_EQ(plays(device).size(), 2u);
    // The workers decode through the device, so they are stopped before it is replaced.
    loader.stop();
    set_audio_device(nullptr);
}

// The sound switch and the volume slider may move while the clips still decode (the first
// seconds of a run): the waiting play starts with what they say then, not with what they said
// when it was asked for.
TEST(AudioClipLoader, AWaitingPlayStartsWithTheMuteAndVolumeSetWhileItWaited) {
    struct Case {
        const char* name;
        bool mute_before;
        void (*while_waiting)(AudioSource&);
        float started_volume;
    };
    // Muting must leave the stored volume alone: the unmuted case is silent when play() is called
    // and still starts at 0.5, while the muted one starts at 0 with the same 0.5 set.
    const Case cases[] = {
        {"left alone", false, [](AudioSource&) {}, 0.5f},
        {"muted", false, [](AudioSource& s) { s.set_mute(true); }, 0.0f},
        {"unmuted", true, [](AudioSource& s) { s.set_mute(false); }, 0.5f},
        {"volume moved", false, [](AudioSource& s) { s.set_volume(0.2f); }, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own gate, since a promise can be set only once, and its own device,
        // so that plays() lists this case's start alone.
        std::promise<void> open;
        set_audio_device(std::make_unique<GatedDevice>(open.get_future().share()));
        RecordingAudioDevice& device = *recording_audio_device();
        AudioClipLoader loader;
        const AudioClipRef noise = loader.add("sounds/noise.wav");
        loader.start();
        {
            // The inner scope ends the scene and its source before the loader stops and the device
            // is replaced.
            Scene scene;
            AudioSource& source = scene.create_object("BackgroundNoise").add_component<AudioSource>();
            source.set_clip(noise);
            source.set_volume(0.5f);
            source.set_mute(c.mute_before);
            source.play();
            c.while_waiting(source);

            open.set_value();
            wait_until_ready(*noise);
            main_thread::run_posted();
            ASSERT_EQ(plays(device), std::vector<std::string>{"noise"});
            // Looked up by operation, so the check does not depend on the play being the last call
            // recorded. The assertion above guarantees that there is one to find.
            const auto started = std::find_if(device.calls().begin(), device.calls().end(),
                                              [](const auto& call) { return call.operation == "play"; });
            EXPECT_FLOAT_EQ(started->value, c.started_volume);
        }
        loader.stop();
        set_audio_device(nullptr);
    }
}

TEST(AudioClipLoader, StopLeavesTheClipsNotBegunUnready) {
    std::promise<void> open;
    set_audio_device(std::make_unique<GatedDevice>(open.get_future().share()));
    // Held outside the loader's scope, so the clips can still be asked for their state once the
    // loader is gone.
    std::vector<AudioClipRef> clips;
    {
        AudioClipLoader loader;
        for (int i = 0; i < 12; ++i) clips.push_back(loader.add("sounds/clip" + std::to_string(i) + ".wav"));
        loader.start();
        // stop() waits for decodes that are themselves waiting at the gate, so another thread has
        // to open it. The 20 ms let stop() begin while the workers are still held; with the gate
        // open earlier, they could go on to further clips.
        std::thread opener([&open] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            open.set_value();
        });
        loader.stop();  // waits for those being decoded
        opener.join();
    }
    size_t ready = 0;
    // With four workers, for example, four of the twelve clips could be at the gate when stop()
    // came, and the other eight would stay unready.
    for (const auto& clip : clips) ready += clip->is_ready() ? 1 : 0;
    EXPECT_LT(ready, clips.size()) << "the loader's workers are fewer than the clips";
    // Gives a worker that wrongly went on the time to finish another clip, which would raise the
    // second count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    size_t later = 0;
    for (const auto& clip : clips) later += clip->is_ready() ? 1 : 0;
    EXPECT_EQ(later, ready) << "nothing is decoded once the loader stopped";
    set_audio_device(nullptr);
}

}  // namespace
}  // namespace engine
