#include <benchmark/benchmark.h>

#include "authored_board.hpp"

// The hardest difficulty: 30,001 slides on a 7 x 9 board (budget: under 2 ms).
static void BM_Shuffle_30001_7x9(benchmark::State& state) {
    model::BoardLogicalState board = model_bench::authored_board_7x9();
    int32_t seed = 1;
    for (auto _ : state) {
        board.shuffle(30'001, seed++);
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_Shuffle_30001_7x9)->Unit(benchmark::kMicrosecond);
