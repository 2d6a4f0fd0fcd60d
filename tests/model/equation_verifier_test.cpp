/*
 * Checks the equation verifier by feeding it small boards and comparing both its verdict and the
 * cells it reports as approved. A table of single rows covers the grammar and the arithmetic. The
 * tests after it cover several rows together, tiles lying outside the board, differing board sizes
 * and reuse of an indication. Most checks go through one helper that installs the board as its own
 * proper solution and then asks for a verdict, because a verifier has to be given a proper
 * solution of matching size before it can accept a board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/solution_verifier_common.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"
#include "test_boards.hpp"

using model::BoardLogicalState;
using model::Position;
using model::SolutionIndication;
using model::SolutionVerifierEquationByLines;
using model::TileReference;
using model_test::make_board;

namespace {

// The multiplication sign as it stands on a tile. The letter "x" is no substitute: the row 1 x 2 =
// 2 is listed below as failing.
const std::string times = "\u00D7";

// One board row with the verdict it must get. The approved columns stay empty for a failing row,
// and also for a passing row that holds no values at all.
struct RowCase {
    std::vector<std::string> cells;
    bool passes;
    std::vector<int> approved_columns;  // of a passing row
};

// Neighbouring digit tiles join into one number, and blank or vacant cells between them are
// skipped without being approved: 1, blank, 2, =, 1, 2 reads as 12 = 12 and approves columns 0, 2,
// 3, 4 and 5. Division drops the remainder, so 7 / 2 = 3 passes, while division by zero fails
// whatever the other side says.
const std::vector<RowCase> row_cases = {
    {{"12", "/", "3", "=", "4"}, true, {0, 1, 2, 3, 4}},
    {{"4", "=", "12", "/", "3"}, true, {0, 1, 2, 3, 4}},
    {{"1", "blank", "2", "=", "1", "2"}, true, {0, 2, 3, 4, 5}},
    {{"border", "1", "", "2", "=", "1", "2", "border"}, true, {1, 3, 4, 5, 6}},
    {{"0", "5", "=", "5"}, true, {0, 1, 2, 3}},
    {{"7", "/", "2", "=", "3"}, true, {0, 1, 2, 3, 4}},
    {{"6", times, "7", "=", "42"}, true, {0, 1, 2, 3, 4}},
    {{"9", "-", "4", "=", "5"}, true, {0, 1, 2, 3, 4}},
    {{"5", "/", "0", "=", "0"}, false, {}},
    {{"1", "=", "1", "=", "1"}, false, {}},
    {{"11", "=", "1", "=", "1"}, false, {}},  // the second sign is not skipped (11 = 11)
    {{"=", "5"}, false, {}},
    {{"5", "="}, false, {}},
    {{"+", "5", "=", "5"}, false, {}},
    {{"5", "+", "=", "5"}, false, {}},
    {{"5"}, false, {}},
    {{"1", "+", "2", "+", "3", "=", "6"}, false, {}},
    {{"12", "+", "3", times, "2", "=", "30"}, false, {}},
    // A second operator is refused, not read as a fresh start: 2 + 3 and 3 × 2 would hold.
    {{"1", "+", "2", "+", "3", "=", "5"}, false, {}},
    {{"5", "=", "1", "+", "2", "+", "3"}, false, {}},
    {{"12", "+", "3", times, "2", "=", "6"}, false, {}},
    {{"a", "=", "a"}, false, {}},
    {{"1", "lr", "=", "1"}, false, {}},
    {{"1", "x", "2", "=", "2"}, false, {}},
    // Digits joining into a number above 2^31 - 1 fail rather than wrap.
    {{"2147483647", "=", "2147483647"}, true, {0, 1, 2}},
    {{"21474836", "48", "=", "0"}, false, {}},
    {{"0", "-", "1", "=", "4294967295"}, false, {}},  // the right side does not fit
    // Wrapping arithmetic: 2147483647 + 1 wraps to -2147483648, 65536 × 65536 wraps to 0.
    {{"2147483647", "+", "1", "<", "0"}, true, {0, 1, 2, 3, 4}},
    {{"65536", times, "65536", "=", "0"}, true, {0, 1, 2, 3, 4}},
    {{"0", "-", "1", "<", "0"}, true, {0, 1, 2, 3, 4}},
    {{"2", "<", "3"}, true, {0, 1, 2}},
    {{"3", ">", "2"}, true, {0, 1, 2}},
    {{"3", "<", "2"}, false, {}},
    {{"2", "<", "2"}, false, {}},
    {{"2", ">", "2"}, false, {}},
    {{"blank", "", "border"}, true, {}},
};

// The grammar has no form for "<" and ">", so rows holding them get operator tiles carrying the sign.
BoardLogicalState row_board(const std::vector<std::string>& cells) {
    // The extra braces wrap the cells as the only row, so every position on this board has y = 0.
    BoardLogicalState board = make_board({cells});
    for (int x = 0; x < static_cast<int>(cells.size()); ++x) {
        if (cells[x] != "<" && cells[x] != ">") continue;
        auto sign = std::make_shared<model::TileState>(model::TileType::tile_operator);
        // The sign is written straight into the tile's value, which bypasses the parsing that has
        // no form for it.
        sign->_tile_value = cells[x];
        board.board_set_tile({x, 0}, sign);
    }
    return board;
}

// Using the judged board as the proper solution makes the sizes agree, so the verdict depends only
// on the rows and on the outside tiles.
bool judge(SolutionVerifierEquationByLines& verifier, const BoardLogicalState& board, SolutionIndication& indication,
           std::vector<TileReference> outside = {}) {
    verifier.set_proper_solution(board);
    return verifier.is_valid_solution(board, outside, indication);
}

}  // namespace

TEST(EquationVerifier, Rows) {
    for (const auto& c : row_cases) {
        std::string trace;
        for (const auto& cell : c.cells) trace += "[" + cell + "]";
        SCOPED_TRACE(trace);
        // A new verifier and indication for each case keep one row's result from leaking into the
        // next.
        SolutionVerifierEquationByLines verifier;
        SolutionIndication indication;
        EXPECT_EQ(judge(verifier, row_board(c.cells), indication), c.passes);
        std::vector<Position> expected;
        for (const int column : c.approved_columns) expected.push_back({column, 0});
        // The lists are compared as vectors, so approved cells must also come in left-to-right
        // order.
        EXPECT_EQ(indication.approved_list(), expected);
    }
}

// The row 1 + 1 = 3 fails and makes the whole verdict false, yet 2 + 1 = 3 below it is still
// approved in full. The border row and the blank row hold no equation, so they neither fail nor
// add positions.
TEST(EquationVerifier, EveryRowIsJudgedAndApprovedOnItsOwn) {
    const BoardLogicalState board = make_board({
        {"border", "border", "border", "border", "border"},
        {"1", "+", "1", "=", "3"},
        {"2", "+", "1", "=", "3"},
        {"blank", "", "blank", "blank", "border"},
    });
    SolutionVerifierEquationByLines verifier;
    SolutionIndication indication;
    EXPECT_FALSE(judge(verifier, board, indication));
    EXPECT_EQ(indication.approved_list(), (std::vector<Position>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_TRUE(indication.is_contains({4, 2}));
    EXPECT_FALSE(indication.is_contains({4, 1}));
}

TEST(EquationVerifier, FaceTilesOutsideTheBoardKeepItUnsolved) {
    const BoardLogicalState board = make_board({{"1", "=", "1"}});
    SolutionVerifierEquationByLines verifier;
    SolutionIndication indication;
    EXPECT_FALSE(judge(verifier, board, indication, {std::make_shared<model::TileState>("3", Position{})}));
    EXPECT_EQ(indication.approved_size(), 3);  // the rows are still judged
    // Null entries, blanks and vacant tiles outside the board carry no face data, so the same
    // board now passes.
    EXPECT_TRUE(judge(verifier, board, indication,
                      {nullptr, std::make_shared<model::TileState>("blank", Position{}),
                       std::make_shared<model::TileState>("", Position{})}));
}

TEST(EquationVerifier, EmptyBoardsAndOtherSizes) {
    SolutionVerifierEquationByLines verifier;
    SolutionIndication indication;
    EXPECT_TRUE(judge(verifier, make_board({{"border", "border"}, {"", "blank"}}), indication));
    EXPECT_EQ(indication.approved_size(), 0);

    // The proper solution is 3 cells wide and 1 high. Both boards below contain only rows that
    // hold, but one is 4 wide and the other 2 high, so each is refused on size and nothing is
    // approved.
    verifier.set_proper_solution(make_board({{"1", "=", "1"}}));
    EXPECT_FALSE(verifier.is_valid_solution(make_board({{"1", "=", "1", "blank"}}), {}, indication));
    EXPECT_FALSE(verifier.is_valid_solution(make_board({{"1", "=", "1"}, {"1", "=", "1"}}), {}, indication));
    EXPECT_EQ(indication.approved_size(), 0);

    // Empty cells count as cells without a value.
    BoardLogicalState with_hole = make_board({{"1", "blank", "2", "=", "12"}});
    // With the tile at column 1 removed, the 1 and the 2 still join across the gap, and the row
    // reads 12 = 12.
    with_hole.board_set_tile({1, 0}, nullptr);
    EXPECT_TRUE(judge(verifier, with_hole, indication));
}

TEST(EquationVerifier, EachCheckHandsOutAFreshIndicationAndChangesNothing) {
    const BoardLogicalState board = make_board({{"1", "=", "1"}});
    SolutionVerifierEquationByLines verifier;
    SolutionIndication indication;
    // A leftover position off the board: it must be gone after the check, which shows that earlier
    // contents are replaced rather than extended.
    indication.approved_add({9, 9});
    EXPECT_TRUE(judge(verifier, board, indication));
    EXPECT_EQ(indication.approved_list(), (std::vector<Position>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(model_test::values_of(board), (model_test::Rows{{"1", "=", "1"}}));

    auto fresh = verifier.factory();
    // An assertion that ends the test is needed here, since the fresh verifier is dereferenced
    // below.
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(dynamic_cast<SolutionVerifierEquationByLines*>(fresh.get()), nullptr);
    // Without a proper solution the sizes (0 by 0) do not match any real board.
    EXPECT_FALSE(fresh->is_valid_solution(board, {}, indication));
}

TEST(SolutionVerifierCommon, OutsideListWithFaceData) {
    using model::SolutionVerifierCommon;
    EXPECT_FALSE(SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face({}));
    const std::vector<TileReference> blanks{std::make_shared<model::TileState>("blank", Position{}), nullptr};
    EXPECT_FALSE(SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face(blanks));
    for (const char* face : {"+", "7", "a", "lr"}) {
        // The null entry comes first, so the search has to step past it to find the face behind
        // it. An operator, a number and letters all count as data.
        const std::vector<TileReference> list{nullptr, std::make_shared<model::TileState>(face, Position{})};
        EXPECT_TRUE(SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face(list)) << face;
    }
}

TEST(SolutionIndication, Operations) {
    SolutionIndication indication;
    EXPECT_EQ(indication.approved_size(), 0);
    indication.approved_add({1, 2});
    indication.approved_add({3, 4});
    EXPECT_EQ(indication.approved_size(), 2);
    // Indexes start at 0 and follow the order of adding, so index 1 is the second position added.
    EXPECT_EQ(indication.approved_get(1), (Position{3, 4}));
    EXPECT_TRUE(indication.is_contains({1, 2}));
    indication.approved_clear();
    EXPECT_FALSE(indication.is_contains({1, 2}));
}
