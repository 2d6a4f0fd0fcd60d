// Checks over the level packs as committed under assets/levels/.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "flow/level_pack_file.hpp"
#include "level_boards.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

namespace {

using flow::LevelPackEntry;

const flow::LevelCatalogue& committed() {
    static const flow::LevelCatalogue catalogue =
        flow::level_catalogue_load(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets" / "levels");
    return catalogue;
}

// Every committed level with a name for failure messages.
std::vector<std::pair<std::string, const LevelPackEntry*>> all_levels() {
    std::vector<std::pair<std::string, const LevelPackEntry*>> levels;
    for (size_t mode = 0; mode < committed().packs.size(); ++mode) {
        const auto& pack = committed().packs[mode];
        for (size_t i = 0; i < pack.levels.size(); ++i) {
            levels.emplace_back("pack " + std::to_string(mode) + " level " + std::to_string(i), &pack.levels[i]);
        }
    }
    return levels;
}

// The reader refuses a pack with any level that fails its board checks (size, known cells, frame, a
// vacant cell beside a movable tile, true equations), so packs that load whole pass them all.
TEST(CommittedPacks, EveryLevelLoads) {
    EXPECT_TRUE(committed().errors.empty()) << committed().errors.front();
    const char* names[] = {"OmbrevaneOne", "OmbrevaneTwo", "OmbrevaneThree", "OmbrevaneFour", "OmbrevaneFive"};
    for (size_t mode = 0; mode < committed().packs.size(); ++mode) {
        EXPECT_EQ(committed().packs[mode].game_mode, names[mode]);
        EXPECT_GE(committed().packs[mode].levels.size(), 50u) << names[mode];
    }
    EXPECT_NE(committed().unique_seed_for_flavor, 0);
}

// Solved as authored, and each row that holds values is a true equation on its own: the verifier
// approves every data tile of it.
TEST(CommittedPacks, SolvedBoardReadsAsTrueEquations) {
    for (const auto& [name, level] : all_levels()) {
        const model::BoardLogicalState board = levels_test::board_from(level->board_data);
        model::SolutionVerifierEquationByLines verifier;
        verifier.set_proper_solution(board);
        model::SolutionIndication indication;
        EXPECT_TRUE(verifier.is_valid_solution(board, {}, indication)) << name;
        int equations = 0;
        for (int32_t y = 0; y < board.board_size_vertical(); ++y) {
            bool has_values = false;
            for (int32_t x = 0; x < board.board_size_horizontal(); ++x) {
                if (!board.board_get_tile(x, y)->has_face_with_data()) continue;
                has_values = true;
                EXPECT_TRUE(indication.is_contains({x, y})) << name << " row " << y << " column " << x;
            }
            equations += has_values;
        }
        EXPECT_GE(equations, 1) << name;
    }
}

TEST(CommittedPacks, ShuffleNeverLeavesABoardSolved) {
    const float difficulties[] = {0.263f, 0.5f};
    const int32_t seeds[] = {3, 99, 20261227, -5000001, 1234567891, 77777};
    for (const auto& [name, level] : all_levels()) {
        model::SolutionVerifierEquationByLines verifier;
        verifier.set_proper_solution(levels_test::board_from(level->board_data));
        for (const float difficulty : difficulties) {
            for (const int32_t seed : seeds) {
                const auto board = levels_test::shuffled_for_play(level->board_data, difficulty, seed);
                EXPECT_FALSE(levels_test::is_solved(verifier, board))
                    << name << " at difficulty " << difficulty << " from seed " << seed;
            }
        }
    }
}

TEST(CommittedPacks, NoTwoLevelsOfAPackAreEqual) {
    for (size_t mode = 0; mode < committed().packs.size(); ++mode) {
        std::set<std::pair<std::pair<int32_t, int32_t>, std::vector<std::string>>> seen;
        const auto& levels = committed().packs[mode].levels;
        for (size_t i = 0; i < levels.size(); ++i) {
            const auto& data = levels[i].board_data;
            EXPECT_TRUE(seen.insert({{data._horizontal_size, data._vertical_size}, data._board_data}).second)
                << "pack " << mode << " level " << i << " repeats an earlier level";
        }
    }
}

}  // namespace
