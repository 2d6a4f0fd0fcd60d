// Encoding and decoding a full tree: 5 modes of 50 played levels.
#include <benchmark/benchmark.h>

#include "played_tree.hpp"
#include "save/persistent_data_encoding.hpp"

namespace {

// The controller is local and ends with this call; the returned shared pointer keeps the tree
// alive for the caller.
std::shared_ptr<PersistentDataController::PersistentData> played_tree() {
    PersistentDataController controller;
    save_bench::play_every_level(controller);
    return controller._persistent_data;
}

void BM_EncodeFullTree(benchmark::State& state) {
    const auto tree = played_tree();
    for (auto _ : state) benchmark::DoNotOptimize(tree->convert_persistent_data_to_byte_array());
    // Encodes once more after the timed loop, just to report the size.
    state.counters["bytes"] = static_cast<double>(tree->convert_persistent_data_to_byte_array().size());
}
BENCHMARK(BM_EncodeFullTree)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullTree(benchmark::State& state) {
    // Encoded once before timing; the loop then decodes the same bytes again and again.
    const auto bytes = played_tree()->convert_persistent_data_to_byte_array();
    for (auto _ : state) benchmark::DoNotOptimize(save::decode_persistent_data(bytes));
}
BENCHMARK(BM_DecodeFullTree)->Unit(benchmark::kMicrosecond);

}  // namespace
