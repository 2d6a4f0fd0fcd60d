#include <benchmark/benchmark.h>

#include "vocabulary/vocabulary.hpp"
#include "vocabulary/word_data.hpp"
#include "vocabulary/word_set.hpp"

// The filling's work: the six sets built from the word data (the class itself fills only once).
static void BM_Filling(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto words : vocabulary::additions) {
            auto set = vocabulary::make_word_set(words);
            benchmark::DoNotOptimize(set);
        }
    }
}
BENCHMARK(BM_Filling)->Unit(benchmark::kMillisecond);

// One membership test: a word of set 0 (one lookup), of set 5 (six) and no word (six).
static void BM_Test(benchmark::State& state, const char* word) {
    Vocabulary::is_in_vocubulary("");
    const std::string_view w(word);
    for (auto _ : state) benchmark::DoNotOptimize(Vocabulary::is_in_vocubulary(w));
}
BENCHMARK_CAPTURE(BM_Test, set_0_word, "abandon");
BENCHMARK_CAPTURE(BM_Test, set_5_word, "zebra");
BENCHMARK_CAPTURE(BM_Test, no_word, "qwertyuiop");
