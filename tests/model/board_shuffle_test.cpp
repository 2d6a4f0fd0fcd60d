#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "model/board_logical_state.hpp"
#include "model/board_shuffling_assessment.hpp"
#include "test_boards.hpp"

namespace model {
struct BoardLogicalStateTestAccess {
    static void shuffle_with_swaps(BoardLogicalState& board, int32_t steps, int32_t seed) {
        board.shuffle_with_swaps(steps, seed);
    }
};
}  // namespace model

using model::BoardLogicalState;
using model::Position;
using model_test::make_board;
using model_test::Rows;
using model_test::values_of;

namespace {

const std::string b = "border";
const Rows solved = {
    {b, b, b, b, b, b, b},
    {b, "1", "+", "2", "=", "3", b},
    {b, "8", "-", "5", "=", "3", b},
    {b, "2", "\u00D7", "3", "=", "6", b},
    {b, "immovable_4", "/", "2", "=", "2", b},
    {b, "7", "=", "7", "blank", "", b},
    {b, b, b, b, b, b, b},
};

std::vector<std::string> sorted_values(const BoardLogicalState& board) {
    std::vector<std::string> all;
    for (const auto& row : values_of(board)) all.insert(all.end(), row.begin(), row.end());
    std::sort(all.begin(), all.end());
    return all;
}

// Every tile's _tile_position names the cell it stands in.
void expect_positions_match(const BoardLogicalState& board) {
    for (int y = 0; y < board.board_size_vertical(); ++y) {
        for (int x = 0; x < board.board_size_horizontal(); ++x) {
            EXPECT_EQ(board.board_get_tile(x, y)->_tile_position, (model::Position{x, y}));
        }
    }
}

}  // namespace

TEST(BoardShuffle, SameBoardStepsAndSeedGiveTheSameBoard) {
    BoardLogicalState first = make_board(solved);
    BoardLogicalState second = make_board(solved);
    BoardLogicalState other_seed = make_board(solved);
    first.shuffle(500, 42);
    second.shuffle(500, 42);
    other_seed.shuffle(500, 43);
    EXPECT_EQ(values_of(first), values_of(second));
    EXPECT_NE(values_of(first), solved);
    EXPECT_NE(values_of(first), values_of(other_seed));
}

TEST(BoardShuffle, SlidesKeepTheFrameAndImmovableTilesAndMoveEveryTileLegally) {
    BoardLogicalState board = make_board(solved);
    const BoardLogicalState initial(board);  // shares the tiles, keeps the solved grid
    board.shuffle(2000, -7);
    EXPECT_EQ(sorted_values(board), sorted_values(make_board(solved)));
    for (int y = 0; y < board.board_size_vertical(); ++y) {
        for (int x = 0; x < board.board_size_horizontal(); ++x) {
            const auto& before = initial.board_get_tile(x, y);
            if (!before->can_be_moved() && !before->tile_value_is_vacant()) {
                EXPECT_EQ(board.board_get_tile(x, y), before) << "cell " << x << ", " << y;
            }
        }
    }
    expect_positions_match(board);

    // Step k + 1 makes the same draws as steps 1 to k and one step more, so comparing the boards
    // after k and k + 1 steps shows what one step did: nothing (a dropped cell) or one slide of a
    // movable tile into an orthogonally neighbouring vacant cell.
    for (int32_t steps = 0; steps < 60; ++steps) {
        SCOPED_TRACE(std::to_string(steps) + " steps, then one more");
        BoardLogicalState before = make_board(solved);
        BoardLogicalState after = make_board(solved);
        before.shuffle(steps, -7);
        after.shuffle(steps + 1, -7);
        std::vector<Position> changed;
        for (int y = 0; y < before.board_size_vertical(); ++y) {
            for (int x = 0; x < before.board_size_horizontal(); ++x) {
                if (before.board_get_tile(x, y)->serialize() != after.board_get_tile(x, y)->serialize()) {
                    changed.push_back({x, y});
                }
            }
        }
        if (changed.empty()) continue;
        ASSERT_EQ(changed.size(), 2u);
        ASSERT_TRUE(BoardLogicalState::are_neighbors(changed[0], changed[1]));
        const bool first_was_vacant = before.board_get_tile(changed[0])->tile_value_is_vacant();
        const Position vacant = first_was_vacant ? changed[0] : changed[1];
        const Position tile = first_was_vacant ? changed[1] : changed[0];
        EXPECT_TRUE(before.board_get_tile(vacant)->tile_value_is_vacant());
        EXPECT_TRUE(before.board_get_tile(tile)->can_be_moved());
        EXPECT_EQ(after.board_get_tile(vacant)->serialize(), before.board_get_tile(tile)->serialize());
        EXPECT_TRUE(after.board_get_tile(tile)->tile_value_is_vacant());
    }
}

TEST(BoardShuffle, EachStepIsOneSlideIntoTheVacantCell) {
    // One vacant cell with one movable neighbour: the tile goes back and forth, step by step.
    for (int steps = 0; steps <= 5; ++steps) {
        BoardLogicalState board = make_board({{b, "1", "", b}});
        board.shuffle(steps, 99);
        const Rows expected = steps % 2 == 0 ? Rows{{b, "1", "", b}} : Rows{{b, "", "1", b}};
        EXPECT_EQ(values_of(board), expected) << steps << " steps";
    }
}

TEST(BoardShuffle, OneStepTakesTheFirstDirectionOfTheShuffledOrder) {
    // A vacant centre with four movable neighbours: the tile that moves in is the one in direction
    // order[0] of [left, right, up, down] after the step's cell draw and three order draws.
    const Position from[4] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
    for (int32_t seed = 0; seed < 12; ++seed) {
        engine::random::init_state(seed);
        EXPECT_EQ(engine::random::range(0, 1), 0);
        std::array<int, 4> order{0, 1, 2, 3};
        for (int k = 3; k > 0; --k) std::swap(order[engine::random::range(0, k + 1)], order[k]);

        BoardLogicalState board = make_board({{b, "1", b}, {"2", "", "3"}, {b, "4", b}});
        const auto expected_tile = board.board_get_tile(from[order[0]]);
        board.shuffle(1, seed);
        EXPECT_EQ(board.board_get_tile(1, 1), expected_tile) << "seed " << seed;
        EXPECT_TRUE(board.board_get_tile(from[order[0]])->tile_value_is_vacant());
    }
}

TEST(BoardShuffle, TheDirectionOrderCarriesOverFromStepToStep) {
    // Every cell but the vacant one holds a movable tile, so each step brings in the tile from the
    // first on-board direction of the order, which each step permutes further.
    const Rows start = {{"1", "2", "3"}, {"4", "", "5"}, {"6", "7", "8"}};
    constexpr int32_t steps = 6;
    for (int32_t seed = 0; seed < 20; ++seed) {
        engine::random::init_state(seed);
        Rows expected = start;
        Position vacant{1, 1};
        std::array<int, 4> order{0, 1, 2, 3};
        for (int32_t step = 0; step < steps; ++step) {
            EXPECT_EQ(engine::random::range(0, 1), 0);  // the list holds the one vacant cell
            for (int k = 3; k > 0; --k) std::swap(order[engine::random::range(0, k + 1)], order[k]);
            for (const int m : order) {
                const Position from = model::neighbor_position(vacant, BoardLogicalState::MoveDirection(m + 1));
                if (from.x < 0 || from.x > 2 || from.y < 0 || from.y > 2) continue;
                std::swap(expected[vacant.y][vacant.x], expected[from.y][from.x]);
                vacant = from;
                break;
            }
        }
        BoardLogicalState board = make_board(start);
        board.shuffle(steps, seed);
        EXPECT_EQ(values_of(board), expected) << "seed " << seed;
    }
}

TEST(BoardShuffle, TheCellAVacancyMovesToJoinsTheEndOfTheList) {
    // Vacant cells, each in a pocket with one movable neighbour: a step slides that tile in, and
    // the cell it left is appended last, so list positions change meaning from step to step. With
    // two pockets the order barely shows (an even number of steps hides it); three make it count.
    const Rows starts[] = {
        {{b, "", "1", b, "2", "", b}},
        {{b, "", "1", b, "2", "", b, "", "3", b}},
    };
    constexpr int32_t steps = 12;
    for (const Rows& start : starts) {
        for (int32_t seed = 0; seed < 20; ++seed) {
            engine::random::init_state(seed);
            Rows expected = start;
            std::vector<int> vacant_cells;
            for (int x = 0; x < static_cast<int>(start[0].size()); ++x)
                if (start[0][static_cast<size_t>(x)].empty()) vacant_cells.push_back(x);
            for (int32_t step = 0; step < steps; ++step) {
                const int taken = engine::random::range(0, static_cast<int32_t>(vacant_cells.size()));
                const int cell = vacant_cells[static_cast<size_t>(taken)];
                vacant_cells.erase(vacant_cells.begin() + taken);
                for (int k = 3; k > 0; --k) engine::random::range(0, k + 1);  // the direction order
                const int tile = expected[0][static_cast<size_t>(cell - 1)] == b ? cell + 1 : cell - 1;
                std::swap(expected[0][static_cast<size_t>(cell)], expected[0][static_cast<size_t>(tile)]);
                vacant_cells.push_back(tile);
            }
            BoardLogicalState board = make_board(start);
            board.shuffle(steps, seed);
            EXPECT_EQ(values_of(board), expected) << start[0].size() << " cells, seed " << seed;
        }
    }
}

TEST(BoardShuffle, FourDrawsPerStep) {
    BoardLogicalState board = make_board(solved);
    const uint64_t before = engine::random::draw_count();
    board.shuffle(250, 5);
    EXPECT_EQ(engine::random::draw_count() - before, 1000u);

    // Two vacant cells, one of them shut in: it is dropped at its first draw, the other keeps the
    // steps going, and every step still takes four draws.
    BoardLogicalState two = make_board({{b, b, b, b, b},
                                        {b, "", b, "1", b},
                                        {b, b, b, "", b},
                                        {b, b, b, b, b}});
    const uint64_t start = engine::random::draw_count();
    two.shuffle(40, 11);
    EXPECT_EQ(engine::random::draw_count() - start, 160u);
}

TEST(BoardShuffle, AShutInVacantCellIsDroppedAndTheRemainingStepsSkipped) {
    const Rows shut_in = {{b, "immovable_1", b}, {"", "", b}, {b, b, b}};
    BoardLogicalState board = make_board(shut_in);
    const uint64_t before = engine::random::draw_count();
    board.shuffle(10, 3);
    // The cell at (1, 1) is surrounded by a border, an immovable tile and the other vacant cell; the
    // vacant cell at (0, 1) by the edge, borders and a vacant cell. Both are dropped at their first
    // draw: two steps of four draws, then the list is empty.
    EXPECT_EQ(engine::random::draw_count() - before, 8u);
    EXPECT_EQ(values_of(board), shut_in);
}

TEST(BoardShuffle, ZeroStepsAndNoVacantCellStillReseed) {
    const auto next_after_seed = [](int32_t seed) {
        engine::random::init_state(seed);
        return engine::random::range(0, 1 << 30);
    };
    const int32_t expected = next_after_seed(1234);
    for (const int32_t steps : {0, -5}) {
        engine::random::init_state(77);
        BoardLogicalState board = make_board(solved);
        const uint64_t before = engine::random::draw_count();
        board.shuffle(steps, 1234);
        EXPECT_EQ(engine::random::draw_count(), before);
        EXPECT_EQ(values_of(board), solved);
        EXPECT_EQ(engine::random::range(0, 1 << 30), expected) << steps << " steps";
    }
    engine::random::init_state(77);
    BoardLogicalState full = make_board({{"1", "2"}});
    full.shuffle(10, 1234);
    EXPECT_EQ(values_of(full), (Rows{{"1", "2"}}));
    EXPECT_EQ(engine::random::range(0, 1 << 30), expected);
}

TEST(BoardShuffle, SwapsKeepTheMovableCellsAndDrawTwicePerStep) {
    BoardLogicalState board = make_board(solved);
    BoardLogicalState again = make_board(solved);
    const auto movable_cells = [](const BoardLogicalState& board) {
        return board.find_all_tiles_by_characteristic([](const model::TileState& t) { return t.can_be_moved(); });
    };
    const auto cells_before = movable_cells(board);
    const uint64_t before = engine::random::draw_count();
    model::BoardLogicalStateTestAccess::shuffle_with_swaps(board, 30, 8);
    EXPECT_EQ(engine::random::draw_count() - before, 60u);
    model::BoardLogicalStateTestAccess::shuffle_with_swaps(again, 30, 8);
    EXPECT_EQ(values_of(board), values_of(again));
    EXPECT_EQ(movable_cells(board), cells_before);
    EXPECT_NE(values_of(board), solved);
    expect_positions_match(board);
}

TEST(ShuffleScores, Examples) {
    const model::BoardShufflingAssessmentManhattanDistance manhattan;
    const model::BoardShufflingAssessmentNotInPlace not_in_place;
    const BoardLogicalState initial = make_board({{"1", "+", "3", "=", "4"}, {"blank", "", "5", "6", b}});
    EXPECT_EQ(manhattan.score_get(initial, initial), 0);
    EXPECT_EQ(not_in_place.score_get(initial, initial), 0);

    // Two numbers two cells apart in one row exchanged.
    BoardLogicalState swapped(initial);
    swapped.swap_tiles({0, 0}, {2, 0});
    EXPECT_EQ(manhattan.score_get(initial, swapped), 4);
    EXPECT_EQ(not_in_place.score_get(initial, swapped), 2);

    // Blank, vacant and frame cells add nothing wherever they go.
    BoardLogicalState blanks_moved(initial);
    blanks_moved.swap_tiles({0, 1}, {4, 1});
    blanks_moved.swap_tiles({1, 1}, {0, 1});
    EXPECT_EQ(manhattan.score_get(initial, blanks_moved), 0);
    EXPECT_EQ(not_in_place.score_get(initial, blanks_moved), 0);

    EXPECT_EQ(manhattan.score_get(BoardLogicalState(), BoardLogicalState()), 0);
    EXPECT_EQ(not_in_place.score_get(BoardLogicalState(), BoardLogicalState()), 0);
}

TEST(ShuffleScores, EqualTilesMeasureToTheFirstOne) {
    const model::BoardShufflingAssessmentManhattanDistance manhattan;
    const model::BoardShufflingAssessmentNotInPlace not_in_place;
    const BoardLogicalState initial = make_board({{"2", "blank", "2"}, {"+", "", "+"}});
    // Even unshuffled, the second 2 and the second "+" measure two cells to the first ones.
    EXPECT_EQ(manhattan.score_get(initial, initial), 4);
    EXPECT_EQ(not_in_place.score_get(initial, initial), 0);
    BoardLogicalState moved(initial);
    moved.swap_tiles({2, 0}, {1, 1});  // a 2 into the vacant cell
    EXPECT_EQ(manhattan.score_get(initial, moved), 2 + 2);
    EXPECT_EQ(not_in_place.score_get(initial, moved), 1);
}
