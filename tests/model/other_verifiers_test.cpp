/*
 * Runs a family of solution verifiers through one interface and compares their verdicts and
 * approved positions with hand-worked boards. The judge helpers set the solved board, plant a
 * stale approval, ask for the verdict and return both results together. One form takes separate
 * solved and judged boards, which matters where tile objects or sizes are compared; the other uses
 * one board for both, so the rule on its contents decides. Several tests add a numbered tile
 * outside the board to see whether it blocks the solution.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/solution_verifier_lines.hpp"
#include "model/solution_verifier_words.hpp"
#include "model/solution_verifiers_match3.hpp"
#include "model/solution_verifiers_simple.hpp"
#include "test_boards.hpp"

using namespace model;
using model_test::make_board;
using model_test::Rows;

namespace {

struct Verdict {
    bool valid;
    std::vector<Position> approved;
};

Verdict judge(SolutionVerifierInterface& verifier, const BoardLogicalState& solution, const BoardLogicalState& board,
              std::vector<TileReference> outside = {}) {
    // The solved board goes in first, since a verifier may compare sizes or tile objects against
    // it.
    verifier.set_proper_solution(solution);
    SolutionIndication indication;
    indication.approved_add({9, 9});  // a stale entry must never survive a check
    const bool valid = verifier.is_valid_solution(board, outside, indication);
    return {valid, indication.approved_list()};
}

Verdict judge(SolutionVerifierInterface& verifier, const Rows& rows, std::vector<TileReference> outside = {}) {
    const BoardLogicalState board = make_board(rows);
    // One board plays both roles, so sizes and tile objects agree by construction.
    return judge(verifier, board, board, std::move(outside));
}

TileReference number_tile(const char* value) { return std::make_shared<TileState>(value, Position{}); }

}  // namespace

TEST(EmptyVerifier, OnlyBoardsWithoutFaceDataAndNoSizeCheck) {
    SolutionVerifierEmpty verifier;
    // The 5 lies outside the board and this verifier does not count it, whereas a 5 on the board
    // fails.
    EXPECT_TRUE(judge(verifier, {{"blank", "border", ""}}, {number_tile("5")}).valid);
    EXPECT_FALSE(judge(verifier, {{"blank", "5", ""}}).valid);
    EXPECT_TRUE(judge(verifier, make_board({{"blank"}}), make_board({{"blank", ""}, {"", ""}})).valid);
    // The judged board's own cells are scanned, also beyond the solved board's size.
    EXPECT_FALSE(judge(verifier, make_board({{"blank"}}), make_board({{"blank", "5"}})).valid);
    EXPECT_TRUE(judge(verifier, {{"blank"}}).approved.empty());
}

TEST(NeverVerifier, NeverValid) {
    SolutionVerifierNever verifier;
    const Verdict verdict = judge(verifier, {{"blank"}});
    EXPECT_FALSE(verdict.valid);
    EXPECT_TRUE(verdict.approved.empty());
}

TEST(ExactVerifier, TileIdentityNotEquality) {
    const BoardLogicalState solution = make_board({{"1", "+", "+", "2"}});
    // The copy shares its tile objects with the solution, which is why it passes at first;
    // swapping the two plus tiles then leaves only columns 0 and 3 holding the original objects.
    BoardLogicalState board = solution;
    SolutionVerifierExact verifier;
    EXPECT_TRUE(judge(verifier, solution, board).valid);
    EXPECT_FALSE(judge(verifier, solution, board, {number_tile("3")}).valid);
    board.swap_tiles({1, 0}, {2, 0});  // looks the same, other objects
    const Verdict verdict = judge(verifier, solution, board);
    EXPECT_FALSE(verdict.valid);
    EXPECT_EQ(verdict.approved, (std::vector<Position>{{0, 0}, {3, 0}}));
    EXPECT_FALSE(judge(verifier, solution, make_board({{"1", "+", "+"}})).valid);  // sizes differ
}

TEST(SequenceVerifier, ReadingOrderOfTheSameNumberObjects) {
    const BoardLogicalState solution = make_board({{"1", "2", "blank"}, {"3", "", "+"}});
    SolutionVerifierSequence verifier;
    // The solution reads 1, 2, 3. Blanks, vacant cells and operators are left out of the sequence,
    // so both swaps below keep it.
    BoardLogicalState moved = solution;
    moved.swap_tiles({1, 0}, {2, 0});  // 1, blank, 2 / 3: order kept
    moved.swap_tiles({0, 1}, {2, 1});  // + and 3 exchange: order kept
    const Verdict kept = judge(verifier, solution, moved);
    EXPECT_TRUE(kept.valid);
    EXPECT_TRUE(kept.approved.empty());
    BoardLogicalState swapped = solution;
    // Now the reading order is 2, 1, 3.
    swapped.swap_tiles({0, 0}, {1, 0});
    EXPECT_FALSE(judge(verifier, solution, swapped).valid);
    // An equal-looking but different "2" object breaks the sequence.
    BoardLogicalState copy_of_two = solution;
    copy_of_two.board_set_tile({1, 0}, number_tile("2"));
    EXPECT_FALSE(judge(verifier, solution, copy_of_two).valid);
    EXPECT_FALSE(judge(verifier, solution, solution, {number_tile("7")}).valid);
}

TEST(UntilCertainTilesReachedVerifier, MoreThanOneNumberAboveFive) {
    SolutionVerifierUntilCertainTilesReached verifier;
    // 6 and 9 make two numbers above five. With 6 and 5 there is just one, which is still approved
    // although the board fails.
    const Verdict six_nine = judge(verifier, {{"6", "+", "9"}});
    EXPECT_TRUE(six_nine.valid);
    EXPECT_EQ(six_nine.approved, (std::vector<Position>{{0, 0}, {2, 0}}));
    const Verdict six_five = judge(verifier, {{"6", "+", "5"}});
    EXPECT_FALSE(six_five.valid);
    EXPECT_EQ(six_five.approved, (std::vector<Position>{{0, 0}}));
}

TEST(WordsVerifier, RowsSpellVocabularyWords) {
    struct Case {
        Rows rows;
        bool valid;
        std::vector<Position> approved;
    };
    // The letters of a row are joined and whatever stands between them is passed over: c, blank,
    // a, vacant, t gives "cat". The data tiles of a row are approved together or not at all, so in
    // the last case "cat" keeps its three cells while the row of q fails the board.
    const std::vector<Case> cases = {
        {{{"c", "blank", "a", "", "t"}}, true, {{0, 0}, {2, 0}, {4, 0}}},
        {{{"t", "i", "l", "e", "s"}}, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        // Only letters spell the word, but a passing row approves every data tile in it.
        {{{"c", "7", "a", "+", "t"}}, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{{"t", "i", "l", "e", "blank"}}, false, {}},  // "tile" is not held
        {{{"x", "q", "z", "blank", "blank"}}, false, {}},
        {{{"blank", "1", "+", "", "border"}}, true, {}},  // no letters: passes, approves nothing
        {{{"c", "a", "t"}, {"q", "q", "q"}}, false, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SolutionVerifierWords verifier;
        const Verdict verdict = judge(verifier, c.rows);
        EXPECT_EQ(verdict.valid, c.valid) << c.rows[0][0];
        EXPECT_EQ(verdict.approved, c.approved) << c.rows[0][0];
    }
    SolutionVerifierWords verifier;
    EXPECT_FALSE(judge(verifier, {{"c", "a", "t"}}, {number_tile("1")}).valid);
}

TEST(Match3GroupVerifier, GroupsOfThreeEqualNumbers) {
    SolutionVerifierMatch3Group verifier;
    const Verdict l_shape = judge(verifier, {{"4", "4", "blank"}, {"4", "", "blank"}});
    EXPECT_TRUE(l_shape.valid);
    // Only the size is checked, which leaves the order of the approved cells open.
    EXPECT_EQ(l_shape.approved.size(), 3u);
    const Verdict pair = judge(verifier, {{"4", "4", "blank"}});
    EXPECT_FALSE(pair.valid);
    EXPECT_TRUE(pair.approved.empty());
    // The plus belongs to no group of equal numbers, so the board fails despite the three fours.
    EXPECT_FALSE(judge(verifier, {{"4", "4", "4", "+"}}).valid);
    EXPECT_FALSE(judge(verifier, {{"4", "4", "4"}}, {number_tile("1")}).valid);
}

TEST(Match3StraightVerifier, StraightRunsInsideTheFrame) {
    SolutionVerifierMatch3Straight verifier;
    const Verdict run_of_four = judge(verifier, {
                                                    {"border", "border", "border", "border", "border", "border"},
                                                    {"border", "2", "2", "2", "2", "border"},
                                                    {"border", "blank", "", "blank", "blank", "border"},
                                                    {"border", "7", "border", "border", "border", "border"},
                                                });
    EXPECT_TRUE(run_of_four.valid);  // the 7 stands in the frame row and is ignored
    // The cells of a run are approved from its far end back to its start, so the columns go 4, 3,
    // 2, 1. Four in a row count as one run.
    EXPECT_EQ(run_of_four.approved, (std::vector<Position>{{4, 1}, {3, 1}, {2, 1}, {1, 1}}));

    const Verdict l_shape = judge(verifier, {
                                                {"border", "border", "border", "border", "border"},
                                                {"border", "3", "3", "blank", "border"},
                                                {"border", "3", "blank", "blank", "border"},
                                                {"border", "border", "border", "border", "border"},
                                            });
    // Three equal neighbours round a corner are not enough: the longest straight run here is two.
    EXPECT_FALSE(l_shape.valid);
    EXPECT_TRUE(l_shape.approved.empty());

    const Verdict column = judge(verifier, {
                                               {"border", "border", "border"},
                                               {"border", "+", "border"},
                                               {"border", "+", "border"},
                                               {"border", "+", "border"},
                                               {"border", "border", "border"},
                                           });
    // Operators form runs as numbers do, and a vertical run is likewise listed from the bottom up.
    EXPECT_TRUE(column.valid);
    EXPECT_EQ(column.approved, (std::vector<Position>{{1, 3}, {1, 2}, {1, 1}}));
    EXPECT_TRUE(judge(verifier, {{"border", "border"}, {"border", "border"}}).valid);  // empty interior

    // A new value closes the run: two runs of three side by side, and a row of mixed values.
    const std::string f = "border";
    const Verdict two_runs = judge(verifier, {{f, f, f, f, f, f, f, f},
                                              {f, "7", "7", "7", "4", "4", "4", f},
                                              {f, f, f, f, f, f, f, f}});
    EXPECT_TRUE(two_runs.valid);
    // The change from 7 to 4 ends the first run, giving columns 3, 2, 1 and then 6, 5, 4.
    EXPECT_EQ(two_runs.approved, (std::vector<Position>{{3, 1}, {2, 1}, {1, 1}, {6, 1}, {5, 1}, {4, 1}}));
    const Verdict mixed = judge(verifier, {{f, f, f, f, f}, {f, "7", "7", "4", f}, {f, f, f, f, f}});
    EXPECT_FALSE(mixed.valid);
    EXPECT_TRUE(mixed.approved.empty());
}

TEST(LinesVerifier, LinesNeedMatchingEndsAndTwoEndPoints) {
    SolutionVerifierLines verifier;
    // The letters name the sides a line tile leaves by, with e for an end point. Here the r of one
    // tile meets the l of its right neighbour, and the two e ends close the line; blank and vacant
    // cells take no part.
    const Verdict straight = judge(verifier, {{"er", "lr", "le"}, {"blank", "", "blank"}});
    EXPECT_TRUE(straight.valid);
    EXPECT_EQ(straight.approved, (std::vector<Position>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(verifier.get_all_proper_lines().size(), 1u);

    // The d and the u match; the r at x = 1 is what fails, since the board is two wide.
    EXPECT_FALSE(judge(verifier, {{"blank", "rd"}, {"blank", "ue"}}).valid);  // points off the board

    // Going round, r meets l and d meets u on all four links, but no tile holds an e.
    const Verdict loop = judge(verifier, {{"rd", "ld"}, {"ru", "lu"}});
    EXPECT_FALSE(loop.valid);  // consistent, but no end points
    EXPECT_TRUE(loop.approved.empty());

    // The r of the first tile meets ud, which has no l.
    const Verdict unmatched = judge(verifier, {{"er", "ud", "blank"}});
    EXPECT_FALSE(unmatched.valid);
    EXPECT_TRUE(judge(verifier, {{"blank", "1"}}).valid);  // no line tiles
    EXPECT_FALSE(judge(verifier, {{"er", "le"}}, {number_tile("2")}).valid);
}

TEST(VerifierFamily, FactoryMakesTheSameKind) {
    std::vector<std::unique_ptr<SolutionVerifierInterface>> family;
    family.push_back(std::make_unique<SolutionVerifierEmpty>());
    family.push_back(std::make_unique<SolutionVerifierExact>());
    family.push_back(std::make_unique<SolutionVerifierNever>());
    family.push_back(std::make_unique<SolutionVerifierSequence>());
    family.push_back(std::make_unique<SolutionVerifierUntilCertainTilesReached>());
    family.push_back(std::make_unique<SolutionVerifierWords>());
    family.push_back(std::make_unique<SolutionVerifierMatch3Group>());
    family.push_back(std::make_unique<SolutionVerifierMatch3Straight>());
    family.push_back(std::make_unique<SolutionVerifierLines>());
    for (const auto& verifier : family) {
        const auto made = verifier->factory();
        // Dereferencing makes typeid report the dynamic type of the object, not the interface
        // type, as the interface is polymorphic.
        EXPECT_EQ(typeid(*made), typeid(*verifier));
    }
}
