// What sound costs the main thread: one sound-effect play call (on the silent recording device and
// on the mixer with SDL's dummy sound driver), and a frame while a song downloads from a slow
// store on 127.0.0.1 (the transfer and its checks run on the loader's thread).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets.hpp"
#include "engine/audio_clip_loader.hpp"
#include "engine/audio_device.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/audio_scene.hpp"
#include "presentation/music_controller.hpp"
#include "services/addressable_tools.hpp"
#include "services/asset_transfer.hpp"
#include "services/curl_asset_loader.hpp"
#include "tests/support/http_test_server.hpp"
#include "tests/support/unique_temp.hpp"

namespace {

// The game's nine channels and clip table; tile touches, as a slide makes them.
void play_tile_sounds(benchmark::State& state) {
    engine::log::set_stderr_enabled(false);
    engine::Scene scene;
    AudioEffects& effects = scene.create_object("AudioEffects").add_component<AudioEffects>();
    MusicController& music = scene.create_object("MusicController").add_component<MusicController>();
    engine::AudioClipLoader clips;
    build_audio_scene(scene, effects, music, engine::assets::folder(), clips);
    scene.start();
    clips.start();
    effects.init();
    engine::RecordingAudioDevice* recording = engine::recording_audio_device();
    int n = 0;
    for (auto _ : state) {
        effects.play_tile_touched();
        if (recording != nullptr && ++n % 4096 == 0) {
            state.PauseTiming();
            recording->clear_calls();  // what it keeps for tests would grow without end
            state.ResumeTiming();
        }
    }
}

void BM_SoundEffectPlayRecordingDevice(benchmark::State& state) {
    engine::set_audio_device(nullptr);
    play_tile_sounds(state);
}
BENCHMARK(BM_SoundEffectPlayRecordingDevice);

void BM_SoundEffectPlayMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = engine::sdl::SdlAudio::open();
    if (!mixer) {
        state.SkipWithError("no mixer");
        return;
    }
    engine::set_audio_device(std::move(mixer));
    play_tile_sounds(state);
    engine::set_audio_device(nullptr);
}
BENCHMARK(BM_SoundEffectPlayMixer);

// Downloads a song again and again, as the music's downloader does.
class Downloader : public engine::Component {
public:
    AssetReference reference{"song_big"};
    std::filesystem::path file;
    int downloads = 0;
    void on_scene_start() override { start_routine(run()); }

private:
    engine::Routine<> run() {
        for (;;) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            engine::Routine<bool> download = AddressableTools::pre_download(reference);
            co_await download;
            ++downloads;
        }
    }
};

void BM_FrameWhileASongDownloads(benchmark::State& state) {
    engine::log::set_stderr_enabled(false);
    const auto cache = test_support::unique_temp_folder("ombrevane-bench-download");
    std::string song(16u << 20, '\0');
    std::mt19937 generator(7);
    for (char& c : song) c = static_cast<char>(generator());
    std::ofstream(cache / "big.bin", std::ios::binary) << song;
    const std::string sha = *asset_transfer::file_sha256(cache / "big.bin");
    test_support::HttpTestServer server;
    server.set("/catalogue.json", {200, R"({"assets": [{"key": "song_big", "file": "big.ogg", "size": )" +
                                            std::to_string(song.size()) + R"(, "sha256": ")" + sha + R"("}]})"});
    // About 6 MB/s: each download takes a few seconds.
    server.set("/big.ogg", {200, song, std::string::npos, test_support::HttpTestServer::Response::After::close,
                            64 * 1024, std::chrono::milliseconds(10)});
    CurlAssetLoader::Settings settings;
    settings.base_url = server.base_url();
    settings.cache_folder = cache / "songs";
    set_remote_asset_loader(std::make_unique<CurlAssetLoader>(settings));
    {
        engine::Scene scene;
        Downloader& downloader = scene.create_object("Downloader").add_component<Downloader>();
        downloader.file = settings.cache_folder / "big.ogg";
        engine::Routine<> init = AddressableTools::init();
        while (init.step()) {
        }
        scene.start();
        engine::HeadlessBackend backend(scene);
        for (auto _ : state) backend.step_frame();
        state.counters["downloads_done"] = downloader.downloads;
        state.counters["transfers_started"] = server.requests("/big.ogg");
    }
    set_remote_asset_loader(nullptr);
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_FrameWhileASongDownloads)->MinTime(2.0);

}  // namespace
