// What a save costs the main thread (stamp, encode, hand over) for a full tree; the file write
// on the worker and its completion are outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/worker_pool.hpp"
#include "played_tree.hpp"

namespace {

void BM_SaveIfDirtyMainThread(benchmark::State& state) {
    char pattern[] = "/tmp/ombrevane-bench-save-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::log::set_stderr_enabled(false);
    PersistentDataController controller;
    save_bench::play_every_level(controller);
    controller._persistent_data_path = (std::filesystem::path(pattern) / "b50ab2be3875eee6").string();
    auto finish = [] {
        engine::workers().wait_idle();
        engine::main_thread::run_posted();
        engine::Messenger::default_instance().dispatch();
    };
    float difficulty = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        difficulty = difficulty > 0.5f ? 0.25f : 0.75f;
        controller.record_difficulty(difficulty, false);
        state.ResumeTiming();
        controller.save_if_dirty();
        state.PauseTiming();
        finish();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SaveIfDirtyMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace
