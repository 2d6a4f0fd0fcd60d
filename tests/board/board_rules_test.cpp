/*
 * Checks the board rules as plain functions, without a scene: shuffle steps from difficulty, seed
 * mixing, the slides that break a solved board and the choice of frame pieces. The shuffle test
 * pairs a logical board with the equation verifier, which is given the proper solution first, and
 * reads the number of slides returned. The frame tests pass in a predicate that says whether a
 * cell is border or off the board, so they need no board object.
 */
#include "board/board_rules.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/board_logical_state.hpp"
#include "model/solution_verifier_equation_by_lines.hpp"

namespace {

TEST(BoardRules, ShuffleStepsFollowTheDifficultyTable) {
    // Zero and negative results mean no random slides; the table crosses from 0 at difficulty 0.17
    // to 1 at 0.1756. The results are whole numbers compared exactly, so a change in rounding
    // shows up here.
    const std::pair<float, int> table[] = {
        {0.0f, -3},   {0.1f, -2},    {0.17f, 0},     {0.1756f, 1},   {0.2f, 2},
        {0.25f, 6},   {0.3f, 12},    {0.4f, 44},     {0.5f, 135},    {0.6f, 403},
        {0.7f, 1188}, {0.8f, 3490},  {0.9f, 10234},  {1.0f, 30001},
    };
    for (const auto& [difficulty, steps] : table)
        EXPECT_EQ(board_rules::shuffle_steps_for_difficulty(difficulty), steps) << "difficulty " << difficulty;
}

TEST(BoardRules, LevelSeedMixWrapsInThirtyTwoBits) {
    // Worked out as 5 + 7 * (5 * 2032532738 + 76752719) = 71675914868, which is 2956438132 modulo
    // 2^32 and -1338529164 as a signed value. With a second argument of 0 the product drops out
    // and the first argument comes back unchanged.
    EXPECT_EQ(board_rules::mix_level_seed(5, 7), -1338529164);
    EXPECT_EQ(board_rules::mix_level_seed(5, 0), 5);
    EXPECT_EQ(board_rules::mix_level_seed(0, 3), 3 * 76752719);
    // Large inputs must wrap, not trap or saturate.
    EXPECT_EQ(board_rules::mix_level_seed(2147483647, 2147483647),
              static_cast<int32_t>(2147483647u + 2147483647u * (2147483647u * 2032532738u + 76752719u)));
}

// Cells are read as rows[y][x], so there must be at least one row and none may be shorter than the
// first. An empty string gets a tile state too, and each tile is told the position it is stored
// at.
model::BoardLogicalState board_of(const std::vector<std::vector<std::string>>& rows) {
    model::BoardLogicalState board(static_cast<int32_t>(rows.size()), static_cast<int32_t>(rows[0].size()));
    for (int32_t y = 0; y < board.board_size_vertical(); ++y)
        for (int32_t x = 0; x < board.board_size_horizontal(); ++x)
            board.board_set_tile({x, y}, std::make_shared<model::TileState>(rows[y][x], model::Position{x, y}));
    return board;
}

TEST(BoardRules, ShuffleWhileSolvedStopsAtTheFirstUnsolvedBoard) {
    // The one tile that can move is the "=" below the vacant cell: one slide breaks 1 = 1.
    auto board = board_of({{"border", "border", "border", "border", "border"},
                           {"border", "immovable_blank", "", "immovable_blank", "border"},
                           {"border", "1", "=", "1", "border"},
                           {"border", "border", "border", "border", "border"}});
    model::SolutionVerifierEquationByLines verifier;
    // Taken before the first slide, while the board still reads 1 = 1.
    verifier.set_proper_solution(board);
    EXPECT_EQ(board_rules::shuffle_while_solved(board, verifier, 42), 1);
    model::SolutionIndication indication;
    EXPECT_FALSE(verifier.is_valid_solution(board, {}, indication));
    // Already unsolved: nothing more.
    EXPECT_EQ(board_rules::shuffle_while_solved(board, verifier, 42), 0);

    // Only a blank can reach the vacant cell: every slide keeps the board solved, and the loop
    // gives up after 100.
    auto stuck = board_of({{"border", "border", "border", "border", "border"},
                           {"border", "blank", "", "immovable_blank", "border"},
                           {"border", "immovable_1", "immovable_=", "immovable_1", "border"},
                           {"border", "border", "border", "border", "border"}});
    // The verifier is reused, so it needs the new board's solution before the next loop.
    verifier.set_proper_solution(stuck);
    // The blank can do nothing but go back and forth between two cells, so the cap is what ends
    // the loop. After an even number of slides it is back where it began.
    EXPECT_EQ(board_rules::shuffle_while_solved(stuck, verifier, -7), 100);
    EXPECT_TRUE(verifier.is_valid_solution(stuck, {}, indication));
}

// A 5 x 4 frame: border cells all round, inner cells (1..3, 1..2).
bool frame_out_or_border(int h, int v) { return h <= 0 || v <= 0 || h >= 4 || v >= 3; }

TEST(BoardRules, FramePiecesFollowTheirNeighbours) {
    using board_rules::FramePiece;
    // The offsets move a piece a quarter cell, 0.45, towards the inner cells, with y growing
    // upwards. Corners move on both axes and edges on one, and the top and bottom edges also turn
    // the half piece. The predicate has to answer for cells beyond the frame as well, because the
    // neighbours of (0, 0) include negative coordinates.
    struct Case {
        int h, v;
        FramePiece piece;
        bool rotated;
        float x, y;
    } cases[] = {
        {0, 0, FramePiece::quarter, false, 0.45f, -0.45f},   // top-left corner, inner cell down-right
        {4, 0, FramePiece::quarter, false, -0.45f, -0.45f},  // top-right corner
        {0, 3, FramePiece::quarter, false, 0.45f, 0.45f},    // bottom-left corner
        {4, 3, FramePiece::quarter, false, -0.45f, 0.45f},   // bottom-right corner
        {2, 0, FramePiece::half, true, 0.0f, -0.45f},        // top edge
        {2, 3, FramePiece::half, true, 0.0f, 0.45f},         // bottom edge
        {0, 1, FramePiece::half, false, 0.45f, 0.0f},        // left edge
        {4, 2, FramePiece::half, false, -0.45f, 0.0f},       // right edge
    };
    for (const Case& c : cases) {
        const auto choice = board_rules::frame_piece_for_cell(c.h, c.v, frame_out_or_border);
        EXPECT_EQ(choice.piece, c.piece) << c.h << "," << c.v;
        EXPECT_EQ(choice.rotated, c.rotated) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(choice.offset_x, c.x) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(choice.offset_y, c.y) << c.h << "," << c.v;
    }
}

TEST(BoardRules, BorderCellBetweenInnerCellsIsAFullPiece) {
    // A border cell inside the frame with inner cells left and right of it.
    const std::set<std::pair<int, int>> border = {{2, 1}};
    // Adds one border cell to the plain frame. Cell (2, 1) then has inner cells at (1, 1) and (3,
    // 1), so a sideways shift would have no side to favour and offset_x is exactly 0.
    auto out_or_border = [&](int h, int v) { return frame_out_or_border(h, v) || border.count({h, v}) > 0; };
    const auto choice = board_rules::frame_piece_for_cell(2, 1, out_or_border);
    EXPECT_EQ(choice.piece, board_rules::FramePiece::full);
    EXPECT_FALSE(choice.rotated);
    EXPECT_EQ(choice.offset_x, 0.0f);
}

}  // namespace
