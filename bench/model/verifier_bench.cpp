/*
 * Times is_valid_solution alone, with the board and verifier prepared outside the loop; a false
 * result marks the run as an error.
 */
#include <benchmark/benchmark.h>

#include "authored_board.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

// One equation check of a solved 7 x 9 board (budget: under 2 microseconds).
static void BM_EquationVerifier_7x9(benchmark::State& state) {
    const model::BoardLogicalState board = model_bench::authored_board_7x9();
    model::SolutionVerifierEquationByLines verifier;
    verifier.set_proper_solution(board);
    model::SolutionIndication indication;
    for (auto _ : state) {
        const bool valid = verifier.is_valid_solution(board, {}, indication);
        // Keeps the result in use, so the optimiser can't drop the work behind it.
        benchmark::DoNotOptimize(valid);
        if (!valid) state.SkipWithError("the authored board should verify");
    }
}
BENCHMARK(BM_EquationVerifier_7x9);
