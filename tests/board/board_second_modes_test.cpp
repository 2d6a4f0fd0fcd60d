// The board's second modes: swap mode, the wedge generator and the outside list, the coordinate
// operations, the tile-toss drawer, and the guards that keep off-board tiles and freed cells safe.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "board/toss_drawer.hpp"
#include "board_fixture.hpp"
#include "engine/random.hpp"
#include "engine/ui_selectable.hpp"

namespace board_test {
namespace {

// Ten data tiles (two rows of five) and four blanks beside one vacant cell.
const std::vector<std::vector<std::string>> wedge_board = {
    {"border", "border", "border", "border", "border", "border", "border"},
    {"border", "1", "+", "2", "=", "3", "border"},
    {"border", "4", "-", "1", "=", "3", "border"},
    {"border", "blank", "blank", "blank", "blank", "", "border"},
    {"border", "border", "border", "border", "border", "border", "border"},
};

// A solved one-row board: "1 + 2 = 3" with a vacant cell, so a tile in the outside list is all
// that can keep it unsolved.
const std::vector<std::vector<std::string>> solved_board = {
    {"border", "border", "border", "border", "border", "border", "border"},
    {"border", "1", "+", "2", "=", "3", "border"},
    {"border", "", "blank", "blank", "blank", "blank", "border"},
    {"border", "border", "border", "border", "border", "border", "border"},
};

// Two vacant cells in one row: a swap of the two exchanges cells that hold no tile objects.
const std::vector<std::vector<std::string>> two_vacant_board = {
    {"border", "border", "border", "border", "border", "border", "border"},
    {"border", "", "+", "2", "=", "", "border"},
    {"border", "4", "=", "4", "blank", "blank", "border"},
    {"border", "border", "border", "border", "border", "border", "border"},
};

// Adds a harness for the wedge generator to the shared board scene. The rows handed to wedge() are
// built into a layout of their own, so they need not match the board that create_board set up.
class BoardSecondModes : public BoardFixture {
protected:
    // The pinned counts are subsets of the on-board counts beside them: a pinned data tile raises
    // both. empty_cells counts cells without any tile state, which is not the same as cells
    // holding a vacant tile.
    struct WedgeCounts {
        int pinned_data = 0, data_on_board = 0, pinned_blanks = 0, blanks_on_board = 0, empty_cells = 0;
    };
    // Runs the generator on a fresh layout with the fixed seed 99, so two calls with the same rows
    // differ only through the difficulty and the game mode set on the board. The caller reads what
    // was taken off the board from outside afterwards.
    WedgeCounts wedge(const std::vector<std::vector<std::string>>& rows, float difficulty) {
        BoardObjectsControl::BoardData data;
        data._board_logical_state = BoardObjectsControl::board_data_to_board_state(board_data_from_rows(rows));
        // The list is shared by successive calls, so leftovers of the previous run would otherwise
        // spoil the tile totals the tests add up.
        outside.clear();
        board->wedge_board_generate_with_outside_list(data, outside, 99, difficulty);
        WedgeCounts counts;
        const auto& logical = data._board_logical_state;
        for (int v = 0; v < logical.board_size_vertical(); ++v)
            for (int h = 0; h < logical.board_size_horizontal(); ++h) {
                const model::TileReference& tile = logical.board_get_tile(h, v);
                // A null reference is counted and skipped before anything below dereferences it; a
                // vacant tile is a real object and passes on.
                if (!tile) {
                    ++counts.empty_cells;
                    continue;
                }
                EXPECT_EQ(tile->_tile_position, (model::Position{h, v})) << "a placed tile knows its cell";
                // The comma joins both increments into the one statement the if guards, and the
                // immovable flag adds 0 or 1. A pinned tile therefore counts twice over, a loose
                // one only as on board.
                if (tile->has_face_with_data()) ++counts.data_on_board, counts.pinned_data += tile->_is_immovable;
                if (tile->tile_value_is_blank()) ++counts.blanks_on_board, counts.pinned_blanks += tile->_is_immovable;
            }
        return counts;
    }
    // Holds the result of the latest wedge() call only.
    std::vector<BoardObjectsControl::TileData> outside;
};

// The board's logical layout set back to the authored solution (the board was shuffled unsolved).
void set_solved_layout(BoardObjectsControl& board) {
    // Only the logical state is replaced. The tile objects and the tile list keep their shuffled
    // places, so after this call the board suits checks of the verifier but not checks of where
    // tiles stand.
    board._board_data._board_logical_state =
        BoardObjectsControl::board_data_to_board_state(board_data_from_rows(solved_board));
}

// Follows one swap from selection to end. The board's data changes at the second press, before any
// frame runs, while the tiles reach their new places on screen only once time is stepped.
TEST_F(BoardSecondModes, SwapModeExchangesTwoTilesWithOneTouchAndOneEnd) {
    create_board(run_board);
    // Drops whatever building the board recorded, so that the message counts below belong to the
    // swap alone.
    messages.clear();
    TileControl* first = tile_at(2, 1);   // "1"
    TileControl* second = tile_at(4, 1);  // "2"
    board->tile_touched_swap({2, 1});
    EXPECT_TRUE(board->swapping_is_first_touched);
    EXPECT_GT(frame(first, IndicationType::outer)->color().a, 0.0f) << "the first press selects";
    EXPECT_EQ(count<EventTileTouched>(), 0);

    board->tile_touched_swap({4, 1});
    EXPECT_FALSE(board->swapping_is_first_touched);
    EXPECT_EQ(frame(first, IndicationType::outer)->color().a, 0.0f) << "the second press deselects the first";
    EXPECT_EQ(value_at(2, 1), "2");
    EXPECT_EQ(value_at(4, 1), "1");
    EXPECT_EQ(tile_at(2, 1), second);
    EXPECT_EQ(tile_at(4, 1), first);
    EXPECT_EQ(counter._moves, 1) << "one count per swap";
    EXPECT_TRUE(board->_is_moving_blocked);
    board->tile_touched_swap({1, 2});
    EXPECT_EQ(board->_reserved_moves.size(), 1u) << "a press during the swap is queued";
    // Without this the queued press would be replayed when the swap ends and could add its own
    // messages to the counts checked next.
    board->_reserved_moves.clear();

    backend->step_seconds(1.0);
    EXPECT_FALSE(board->_is_moving_blocked);
    EXPECT_EQ(count<EventTileTouched>(), 1);
    ASSERT_EQ(count<EventTileEndMoving>(), 1);
    // Both tiles share a single end message, so it has to carry two positions rather than arriving
    // twice with one.
    for (const auto& m : messages)
        if (m.type == typeid(EventTileEndMoving)) {
            EXPECT_EQ(m.positions.size(), 2u);
        }
    // The places are crossed: the tile that began in column 2 rests in column 4 and the other way
    // round.
    EXPECT_NEAR(first->transform().position().x, cell_world(4, 1).x, 1e-4f);
    EXPECT_NEAR(second->transform().position().x, cell_world(2, 1).x, 1e-4f);
}

TEST_F(BoardSecondModes, SwapModeSecondPressOnTheSameCellOnlyDeselects) {
    create_board(run_board);
    TileControl* tile = tile_at(3, 1);
    board->tile_touched_swap({3, 1});
    board->tile_touched_swap({3, 1});
    EXPECT_FALSE(board->swapping_is_first_touched);
    EXPECT_EQ(frame(tile, IndicationType::outer)->color().a, 0.0f);
    EXPECT_EQ(value_at(3, 1), "+");
    EXPECT_EQ(counter._moves, 0);
    EXPECT_FALSE(board->_is_moving_blocked);
    // Selects again, since the pair of presses above left nothing pending for the clean to end.
    board->tile_touched_swap({3, 1});
    board->board_clean();
    EXPECT_FALSE(board->swapping_is_first_touched) << "cleaning ends a pending selection";
}

// A vacant cell has no tile object, so only one tile travels and the end of the swap must not wait
// for a second. Afterwards the old cell yields a null control.
TEST_F(BoardSecondModes, SwapWithAVacantCellMovesTheOneTileAndEnds) {
    create_board(run_board);
    TileControl* tile = tile_at(2, 1);
    board->tile_touched_swap({2, 1});
    board->tile_touched_swap({1, 1});  // the vacant cell
    backend->step_seconds(1.0);
    EXPECT_FALSE(board->_is_moving_blocked);
    EXPECT_EQ(tile_at(1, 1), tile);
    EXPECT_EQ(tile_at(2, 1), nullptr);
    EXPECT_EQ(value_at(1, 1), "1");
}

// In a swap each tile spins whole turns signed by where the other lies. With B right of A in one
// row, B turns back about x and A forward; about y both turn forward (no height difference counts
// as +1); about z they turn opposite ways: B to (-r, t, zz), A to (r, t, -zz).
TEST_F(BoardSecondModes, SwapSpinsEachTileByWhereTheOtherLies) {
    create_board(run_board);
    TileControl* a = tile_at(2, 1);
    TileControl* b = tile_at(4, 1);
    board->tile_touched_swap({2, 1});
    backend->step_seconds(1.0);  // the first press's own spin ends

    // A seed whose turn counts are all one, so every axis turns and each frame's step reads back
    // unambiguously; the swap draws the three counts, then B's ease, then A's.
    int32_t seed = 0;
    // Replays the swap's draws on a separate generator until a seed gives one turn on each axis
    // and no flash ease. The replay must draw in the same order and with the same ranges as the
    // swap; if the swap's draws change, the seed found here no longer predicts its turns.
    for (;; ++seed) {
        engine::Xorshift128 replay(seed);
        const int32_t c = replay.range(0, 3), e = replay.range(0, 3), z = replay.range(0, 3);
        const engine::Ease ease_b = TileControl::rotation_eases[static_cast<size_t>(replay.range(0, 11))];
        const engine::Ease ease_a = TileControl::rotation_eases[static_cast<size_t>(replay.range(0, 11))];
        if (c == 1 && e == 1 && z == 1 && ease_a != engine::Ease::flash && ease_b != engine::Ease::flash) break;
    }
    // Seeding comes right before the second press because any draw in between, such as those of
    // the first press, would shift the sequence that was just predicted.
    engine::random::init_state(seed);
    board->tile_touched_swap({4, 1});

    // The angles read back in [0, 360): add up each frame's step to get the whole turn.
    auto unwrap = [](float step) { return step - 360.0f * std::round(step / 360.0f); };
    // The starting angles are read after the press but before the first frame, so the sums begin
    // at zero turn.
    engine::Vector3 turned_a{}, turned_b{}, last_a = a->transform().local_euler_angles(), last_b = b->transform().local_euler_angles();
    // The 90 frames must outlast the spin; a sum taken earlier would fall short of a whole turn.
    for (int f = 0; f < 90; ++f) {
        backend->step_frame();
        const engine::Vector3 now_a = a->transform().local_euler_angles(), now_b = b->transform().local_euler_angles();
        // A step across the wrap is brought back to its short form: from 350 to 10 degrees the raw
        // step is -340, which rounds to -1 turn and becomes +20. This holds as long as a tile
        // turns less than 180 degrees per frame.
        turned_a = turned_a + engine::Vector3{unwrap(now_a.x - last_a.x), unwrap(now_a.y - last_a.y), unwrap(now_a.z - last_a.z)};
        turned_b = turned_b + engine::Vector3{unwrap(now_b.x - last_b.x), unwrap(now_b.y - last_b.y), unwrap(now_b.z - last_b.z)};
        last_a = now_a, last_b = now_b;
    }
    // With one turn per axis, r, t and zz are each 360 degrees, so B should total (-360, 360, 360)
    // and A (360, 360, -360).
    EXPECT_NEAR(turned_b.x, -360.0f, 0.01f);
    EXPECT_NEAR(turned_b.y, 360.0f, 0.01f);
    EXPECT_NEAR(turned_b.z, 360.0f, 0.01f);
    EXPECT_NEAR(turned_a.x, 360.0f, 0.01f);
    EXPECT_NEAR(turned_a.y, 360.0f, 0.01f);
    EXPECT_NEAR(turned_a.z, -360.0f, 0.01f);
}

// A press made during a swap is judged on the board as it stands after the exchange. Here column 2
// already holds "2" when it is pressed, so the replay slides that tile into the vacant column 1.
TEST_F(BoardSecondModes, APressQueuedDuringASwapSlidesWhenTheSwapEnds) {
    create_board(run_board);
    TileControl* two = tile_at(4, 1);
    board->tile_touched_swap({2, 1});
    board->tile_touched_swap({4, 1});  // row 1 now reads: vacant, "2", "+", "1", "="
    board->tile_touched_swap({2, 1});  // beside the vacant cell: queued while the swap runs
    ASSERT_EQ(board->_reserved_moves.size(), 1u);
    EXPECT_EQ(value_at(1, 1), "") << "nothing moves before the swap ends";
    // Long enough for the swap to end and the replay to start, but the slide it starts still needs
    // the longer step below to finish.
    backend->step_seconds(0.3);  // the swap's punch ends and the queued press is replayed
    EXPECT_TRUE(board->_reserved_moves.empty());
    // The counter rises at the start of each move: one for the swap and one for the slide,
    // although the slide is still under way.
    EXPECT_EQ(counter._moves, 2) << "the replay slides and counts";
    backend->step_seconds(1.5);
    EXPECT_FALSE(board->_is_moving_blocked);
    EXPECT_EQ(value_at(1, 1), "2");
    EXPECT_EQ(tile_at(1, 1), two);
    EXPECT_EQ(count<EventTileEndMoving>(), 2) << "the swap's end and the slide's";
}

// Mended: a swap of two cells without tile objects ended at once, before the board exchanged
// the two cells, so a press it replayed moved tiles that the exchange then carried off in the
// board while they stayed put on screen.
TEST_F(BoardSecondModes, ASwapOfTwoEmptyCellsReplaysTheWaitingPressOnTheSwappedBoard) {
    create_board(two_vacant_board);
    TileControl* plus = tile_at(2, 1);
    // A press left waiting while the board is idle (a replay that moved nothing ends the chain).
    board->_reserved_moves.push_back({2, 1});
    // The waiting press was put into the queue by hand, so the messages counted later come only
    // from the swap and the replay it sets off.
    messages.clear();
    // Neither column 1 nor column 5 has a tile object, so no tile animation exists to mark the end
    // of this swap. The exchange must still be complete before the queued press on column 2 is
    // replayed.
    board->tile_touched_swap({1, 1});
    board->tile_touched_swap({5, 1});
    backend->step_seconds(1.0);

    EXPECT_TRUE(board->_reserved_moves.empty());
    EXPECT_FALSE(board->_is_moving_blocked);
    EXPECT_EQ(tile_at(1, 1), plus) << "the replayed press slid \"+\" into the vacant cell";
    EXPECT_EQ(counter._moves, 2) << "one count for the swap, one for the replayed slide";
    EXPECT_EQ(count<EventTileTouched>(), 2);
    const auto& logical = board->_board_data._board_logical_state;
    // Compares the logical layout, the tile controls and the screen cell by cell, since a replay
    // in the wrong order could leave any pair of them disagreeing.
    for (int v = 0; v < 4; ++v)
        for (int h = 0; h < 7; ++h) {
            TileControl* tile = tile_at(h, v);
            // A cell may lack a control only if its logical tile is vacant; there is then no
            // position to compare.
            if (!tile) {
                EXPECT_TRUE(logical.board_get_tile(h, v)->tile_value_is_vacant()) << h << "," << v;
                continue;
            }
            EXPECT_EQ(tile->get_state_for_read_only(), logical.board_get_tile(h, v)) << h << "," << v;
            if (logical.board_get_tile(h, v)->tile_value_is_border()) continue;  // frame pieces sit off-centre
            EXPECT_NEAR(tile->transform().position().x, cell_world(h, v).x, 1e-4f) << h << "," << v;
            EXPECT_NEAR(tile->transform().position().y, cell_world(h, v).y, 1e-4f) << h << "," << v;
        }
}

// Zero yields +1, and so does -0.0f, which is not less than zero. Two tiles in the same row have
// no height difference, and this rule still gives them a direction to spin.
TEST(BoardSecondModesMath, VectorSignCountsZeroAsPositive) {
    EXPECT_EQ(BoardObjectsControl::vector_sign({0, -0.5f, 3}), (engine::Vector3{1, -1, 1}));
    EXPECT_EQ(BoardObjectsControl::vector_sign({-2, 0, -0.0f}), (engine::Vector3{-1, 1, 1}));
}

// The table pins a tolerance that scales with the values. At 1e30 a gap of about 1e23 passes,
// while 0 against 0.001 fails even with an epsilon of 0.001. Close to zero it shrinks further: a
// gap of 1e-45 passes and one of 1e-39 does not.
TEST(BoardSecondModesMath, ApproximatelyEqual) {
    struct Case {
        float a, b, epsilon;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, true},        {1.0f, 1.0005f, 0.001f, true}, {1.0f, 1.01f, 0.001f, false},
        {0.0f, 1e-45f, 0.001f, true},    {0.0f, 1e-3f, 0.001f, false},  {-1.0f, 1.0f, 0.5f, false},
        {1e-39f, 2e-39f, 0.001f, false}, {1e30f, 1.0000001e30f, 0.001f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardObjectsControl::approximately_equal(c.a, c.b, c.epsilon), c.equal) << c.a << " ~ " << c.b;
    // Every component has to pass by itself: z being off by 0.0001 is accepted, whereas y being
    // off by 0.1 fails the whole vector although x and z match.
    EXPECT_TRUE(BoardObjectsControl::approximately_equal(engine::Vector3{1, 2, 3}, engine::Vector3{1, 2, 3.0001f}, 0.001f));
    EXPECT_FALSE(BoardObjectsControl::approximately_equal(engine::Vector3{1, 2, 3}, engine::Vector3{1, 2.1f, 3}, 0.001f));
}

// Cells are 1.8 units apart and rows run downwards, so a negative y gives a positive row. The next
// cell lies on the side the offset leans to: 10.7 / 1.8 = 5.94 rounds to column 6 and next is 5,
// while an offset exactly on a cell has itself as next.
TEST_F(BoardSecondModes, OffsetsConvertToCells) {
    create_board(run_board);  // 7 x 4
    struct Case {
        engine::Vector3 offset;
        bool inside;
        model::Position rounded, next;
    };
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0}, {0, 0}},
        {{10.7f, -5.3f, 0}, true, {6, 3}, {5, 2}},
        {{2.0f, -1.0f, 0}, true, {1, 1}, {2, 0}},     // 1.11 -> 1, next +1; 0.56 -> 1, next -1
        {{-0.1f, 0, 0}, false, {0, 0}, {-1, 0}},
        {{2.7f, -0.9f, 0}, true, {2, 0}, {1, 1}},     // 1.5 and 0.5 round to even
        {{11.0f, 0, 0}, false, {6, 0}, {7, 0}},
    };
    // The inside flag judges the raw offset, not the rounded cell. An x of 11.0 lies past the last
    // column's centre at 10.8 and counts as outside, even though it rounds to column 6, which is
    // on the board.
    for (const Case& c : cases) {
        bool inside = false, rounded_inside = false, default_inside = false, next_inside = false;
        model::Position rounded, exact, next;
        board->is_tile_inside_board_from_offset_in_world_units(c.offset, inside);
        board->from_board_offset_in_world_units_to_tile_position_rounded(c.offset, rounded_inside, rounded);
        board->from_board_offset_in_world_units_to_tile_position_exact(c.offset, default_inside, exact, next_inside, next);
        EXPECT_EQ(inside, c.inside) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(rounded_inside, c.inside) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(rounded, c.rounded) << c.offset.x << ", " << c.offset.y;
        // The exact variant reports the same rounded cell as the rounded one and adds the
        // neighbour on top.
        EXPECT_EQ(exact, c.rounded);
        EXPECT_EQ(next, c.next) << c.offset.x << ", " << c.offset.y;
        // Whether the neighbour is on the board is a question of its own: an x of 11.0 gives
        // column 7, which a board of seven columns does not have.
        EXPECT_EQ(next_inside, board->_board_data._board_logical_state.is_inside_board(c.next));
    }
}

// Pinned tiles are immovable; wedged ones are on the board but can move. For difficulty 1 that
// makes 1 + 4 = 5 data tiles and 3 + 1 = 4 blanks on the board, leaving five data tiles outside.
TEST_F(BoardSecondModes, WedgeCountsFollowDifficultyAndGameMode) {
    create_board(run_board);
    struct Case {
        float difficulty;
        int game_mode;
        int pinned_data, wedged_data, pinned_blanks, wedged_blanks;
    };
    // n = 10 data tiles, s = 4 blanks.
    const Case cases[] = {
        {0.0f, 0, 9, 0, 1, 0},  // one data tile goes outside, its cell stays vacant
        {1.0f, 0, 1, 4, 3, 1},  // 0.5 x 9 = 4.5 goes to the even 4
        {0.5f, 2, 5, 1, 2, 1},  // nearest(0.5 x 4) + 3 = 5
    };
    for (const Case& c : cases) {
        // The generator takes no mode argument, so the mode has to be set on the board before each
        // call.
        board->_game_mode_index = c.game_mode;
        const WedgeCounts counts = wedge(wedge_board, c.difficulty);
        EXPECT_EQ(counts.pinned_data, c.pinned_data) << "difficulty " << c.difficulty;
        EXPECT_EQ(counts.data_on_board, c.pinned_data + c.wedged_data);
        EXPECT_EQ(counts.pinned_blanks, c.pinned_blanks);
        EXPECT_EQ(counts.blanks_on_board, c.pinned_blanks + c.wedged_blanks);
        // No tile may be lost or doubled: each of the 14 is either on the board or in the list. At
        // difficulty 0 that is 1 data tile plus 3 blanks, four entries.
        EXPECT_EQ(static_cast<int>(outside.size()), (10 - counts.data_on_board) + (4 - counts.blanks_on_board));
        EXPECT_EQ(counts.empty_cells, 0) << "freed cells hold vacant tiles, never nothing";
        // Wedging works on data only, so an entry has a tile state but no control yet. Entries
        // made by the toss drawer, in contrast, carry both.
        for (const auto& entry : outside) {
            EXPECT_NE(entry._tile_state, nullptr);
            EXPECT_EQ(entry._tile_control, nullptr);
        }
    }
}

TEST_F(BoardSecondModes, WedgeIsReproducibleFromItsSeed) {
    create_board(run_board);
    // Each call builds its own layout and list, because the generator alters what it is given and
    // a second run on the same data would start from different tiles.
    auto layout = [&] {
        BoardObjectsControl::BoardData data;
        data._board_logical_state = BoardObjectsControl::board_data_to_board_state(board_data_from_rows(wedge_board));
        std::vector<BoardObjectsControl::TileData> list;
        board->wedge_board_generate_with_outside_list(data, list, 7, 0.6f);
        std::string text;
        // The brackets keep neighbouring cells apart: "1" beside "2" reads [1][2] and cannot be
        // mistaken for a single "12", and a cell with an empty value still shows as []. The order
        // of the outside list is part of the text too.
        for (int v = 0; v < 5; ++v)
            for (int h = 0; h < 7; ++h) text += "[" + data._board_logical_state.board_get_tile(h, v)->_tile_value + "]";
        for (const auto& e : list) text += "|" + e._tile_state->_tile_value;
        return text;
    };
    EXPECT_EQ(layout(), layout());
}

// Covers boards with one data tile and with none, where a count such as n - 1 reaches zero or
// below. Both ends of the difficulty range are tried.
TEST_F(BoardSecondModes, WedgeWithFewDataTilesIndexesNothingPastTheList) {
    create_board(run_board);
    const std::vector<std::vector<std::string>> one_data = {
        {"border", "border", "border", "border"},
        {"border", "7", "", "border"},
        {"border", "border", "border", "border"},
    };
    const std::vector<std::vector<std::string>> no_data = {
        {"border", "border", "border", "border"},
        {"border", "blank", "", "border"},
        {"border", "border", "border", "border"},
    };
    for (float d : {0.0f, 1.0f}) {
        const WedgeCounts one = wedge(one_data, d);
        // These rows hold no blanks, so the outside list can contain nothing but the one data
        // tile, and the sum must be exactly 1.
        EXPECT_EQ(one.data_on_board + static_cast<int>(outside.size()), 1);
        const WedgeCounts none = wedge(no_data, d);
        EXPECT_EQ(none.data_on_board, 0);
        EXPECT_EQ(none.empty_cells, 0);
    }
}

// The same layout is verified twice, first with an empty outside list and then with one stray tile
// in it, so the list alone accounts for the change of verdict.
TEST_F(BoardSecondModes, TheOutsideListReachesTheVerifier) {
    create_board(solved_board);
    // The board was created shuffled; without the authored layout the first check would already
    // fail.
    set_solved_layout(*board);
    ASSERT_TRUE(board->solution_verification_check(board->_board_data._board_logical_state))
        << "the fixture board reads as a true equation";
    auto stray = std::make_shared<model::TileState>("5", model::BoardLogicalState::_invalid_position_in_board);
    board->_outside_tiles_list.push_back({stray, nullptr});
    EXPECT_FALSE(board->solution_verification_check(board->_board_data._board_logical_state));
    // Calling front() on an empty list is undefined, so the test stops here if there are no tiles.
    ASSERT_FALSE(board->_tiles_list->empty());
    EXPECT_FALSE(board->find_in_outside_list(*board->_tiles_list->front()).first) << "a board tile is not outside";
}

TEST_F(BoardSecondModes, ASlideOneMutationIsWaitedForAndLeavesAVacantTileBehind) {
    create_board(run_board);
    backend->step_frame();
    TileControl* tile = tile_at(2, 1);
    auto request = std::make_shared<MutationSystem::MutationRequestData>();
    request->mutation_event = MutationSystem::MutationEvent::slide_one;
    request->data_for_mutation = std::make_shared<MutationSystem::DataForMutation>();
    // The first entry names the tile together with its cell, the second only the vacant cell it
    // should move to.
    request->data_for_mutation->_tile_reference_list.emplace_back(tile, model::Position{2, 1});
    request->data_for_mutation->_tile_reference_list.emplace_back(model::Position{1, 1});
    // Setting up may already have caused verifications, so the test counts from here rather than
    // from zero.
    const int before = verifications;
    mutations->mutation_request(request);
    // The slide takes longer than half a second and less than a full one, so the two equal steps
    // show the queue still waiting after the first and finished after the second.
    backend->step_seconds(0.5);
    EXPECT_EQ(verifications, before) << "the queue waits for the slide on screen";
    backend->step_seconds(0.5);
    EXPECT_EQ(verifications, before + 1);
    const auto& logical = board->_board_data._board_logical_state;
    ASSERT_NE(logical.board_get_tile(2, 1), nullptr) << "the freed cell holds a tile";
    EXPECT_TRUE(logical.board_get_tile(2, 1)->tile_value_is_vacant());
    EXPECT_EQ(tile_at(1, 1), tile);
    // A press next to the freed cell runs the run search over it without harm.
    board->tile_touched_slide({3, 1});
    backend->step_seconds(1.0);
    // Had the freed cell not been recognised as vacant, "+" could not have moved from column 3
    // into it.
    EXPECT_EQ(value_at(2, 1), "+");
}

// --- The tile-toss drawer ---

TEST(TossDrawerOdds, UnfairTossReadsItsBand) {
    // The value is the first whose cumulative threshold reaches the draw, and the difficulty
    // selects the row of thresholds. At 0.19 a draw of 0.15 passes 0.1 and stops at 0.2, giving 1;
    // at exactly 0.2 the next band applies, where 0.167 already covers the draw and gives 0.
    struct Case {
        float difficulty, draw;
        int value;
    };
    const Case cases[] = {
        {0.0f, 0.15f, 1}, {1.0f, 0.5f, 0}, {0.2f, 0.15f, 0},  // band 1: 0.15 <= 0.167
        {0.19f, 0.15f, 1},                                   // band 0: 0.1 < 0.15 <= 0.2
        {0.0f, 0.0f, 0},  {0.6f, 0.96f, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TossDrawer::unfair_toss(c.difficulty, c.draw), c.value) << c.difficulty << " / " << c.draw;
    // The largest draw must still find a value in every band, so the sixth threshold has to reach
    // 1.
    for (float d : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) EXPECT_EQ(TossDrawer::unfair_toss(d, 1.0f), 5) << d;
}

// Checks the overload that draws for itself. The seed makes the counts repeatable, and with 40000
// draws the standard deviation of a share is at most 0.0025, so the tolerance of 0.01 leaves about
// four of them.
TEST(TossDrawerOdds, TossFrequenciesFollowTheThresholds) {
    engine::random::init_state(2024);
    const int draws = 40000;
    for (int band = 0; band < 5; ++band) {
        // The seventh slot is there to catch a result one past the highest value; it has to stay
        // empty.
        std::array<int, 7> seen{};
        // Adding 0.05 puts the difficulty well inside its band, so rounding of 0.2 * band cannot
        // tip it into a neighbour.
        for (int i = 0; i < draws; ++i) ++seen[static_cast<size_t>(TossDrawer::unfair_toss(0.2f * band + 0.05f))];
        EXPECT_EQ(seen[6], 0);
        float previous = 0.0f;
        for (int v = 0; v < 6; ++v) {
            const float threshold = TossDrawer::map_difficulty_to_toss_steps[band][v];
            // The thresholds are cumulative, so a value's share is its threshold less the one
            // before: in band 0, value 1 gets 0.2 - 0.1 = 0.1.
            EXPECT_NEAR(static_cast<float>(seen[static_cast<size_t>(v)]) / draws, threshold - previous, 0.01f)
                << "band " << band << " value " << v;
            previous = threshold;
        }
    }
}

// Puts a drawer and its button beside the board. The pointers do not own anything: the objects
// live in the scene and are valid only as long as it is.
class TossDrawerTest : public BoardFixture {
protected:
    // The base set-up comes first because the scene must exist, and the board must be built and
    // the button assigned before init is called on the drawer.
    void SetUp() override {
        BoardFixture::SetUp();
        create_board(solved_board);  // 7 columns
        drawer_object = &scene->create_object("Drawer");
        drawer = &drawer_object->add_component<TossDrawer>();
        button = &scene->create_object("Toss").add_component<engine::Button>();
        drawer->_toss_button = button;
        drawer->init(board);
    }
    engine::SceneObject* drawer_object = nullptr;
    TossDrawer* drawer = nullptr;
    engine::Button* button = nullptr;
};

// The board is replaced after init, so the drawer has to use the current size. Five columns centre
// at 2 x 1.8 = 3.6, and two slots sit 1.278 to either side with slot 0 on the right. The drawer's
// y of -5.4 is one row below the three rows.
TEST_F(TossDrawerTest, SlotsCentreUnderTheBoard) {
    board->board_clean();
    create_board({{"border", "border", "border", "border", "border"},
                  {"border", "1", "", "1", "border"},
                  {"border", "border", "border", "border", "border"}});
    EXPECT_NEAR(drawer->drawer_position(0, 1).x, 3.6f, 1e-4f);
    EXPECT_NEAR(drawer->drawer_position(0, 2).x, 4.878f, 1e-3f);
    EXPECT_NEAR(drawer->drawer_position(1, 2).x, 2.322f, 1e-3f);
    EXPECT_NEAR(drawer->drawer_position(0, 1).y, -5.4f, 1e-4f);
    EXPECT_EQ(drawer->drawer_position(0, 1).z, -1.0f);
}

TEST_F(TossDrawerTest, ATossFillsThreeSlotsAndTheOutsideList) {
    drawer->request_toss();
    EXPECT_TRUE(drawer->_is_toss_active);
    ASSERT_EQ(drawer->drawer_size(), 3);
    ASSERT_EQ(board->_outside_tiles_list.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Drawer and outside list keep the same order, so entry i of one belongs to tile i of the
        // other.
        EXPECT_EQ(board->_outside_tiles_list[i]._tile_control, drawer->_tile_from_toss_list[i].get());
        const int value = board->_outside_tiles_list[i]._tile_state->_tile_int_value;
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 5);
    }
    EXPECT_FALSE(button->interactable());
    drawer->request_toss();
    EXPECT_EQ(drawer->drawer_size(), 3) << "a toss during a toss is ignored";

    backend->step_seconds(2.5);
    EXPECT_FALSE(drawer->_is_toss_active) << "the last spin ends the toss";
    EXPECT_NEAR(drawer->_tile_from_toss_list[0]->_tile_game_object->transform().local_position().x,
                drawer->drawer_position(0, 3).x, 1e-3f);
    // The toss is over by now, so this request is turned down for the number of tiles in the
    // drawer and not for a toss still running.
    drawer->request_toss();
    EXPECT_EQ(drawer->drawer_size(), 3) << "three tiles in the drawer: no toss";

    // A copy, because each pop shortens the drawer's own list.
    const auto tossed = drawer->_tile_from_toss_list;
    EXPECT_EQ(drawer->pop(), tossed[0].get()) << "pop takes the oldest";
    EXPECT_EQ(drawer->pop(), tossed[1].get());
    EXPECT_FALSE(TileControl::is_destroyed(tossed[0].get())) << "a popped tile is not destroyed";
    EXPECT_EQ(drawer->drawer_size(), 1);
    EXPECT_EQ(board->_outside_tiles_list.size(), 1u) << "pop takes the tile out of the outside list";
    // One remaining tile is few enough for a new toss, so the button comes back.
    EXPECT_TRUE(button->interactable());
}

TEST_F(TossDrawerTest, ATossIntoAFullDrawerReplacesTheValuesTheVerifierSees) {
    // Raises the limit so that three tiles no longer prevent a toss; by default the second request
    // would be ignored and the test would prove nothing.
    drawer->_drawer_min_size_to_allow_toss = 3;
    drawer->request_toss();
    backend->step_seconds(2.5);
    drawer->request_toss();
    backend->step_seconds(2.5);
    // The second toss must reuse the entries: three, not six. Each entry then has to follow its
    // tile to the new state, or the verifier would judge values no longer on show.
    ASSERT_EQ(board->_outside_tiles_list.size(), 3u);
    for (const auto& entry : board->_outside_tiles_list)
        EXPECT_EQ(entry._tile_state, entry._tile_control->get_state_for_read_only())
            << "the outside list holds the value the tile shows";
}

// Removing a tile takes it out of the drawer only: its entry in the outside list stays, and the
// verifier still sees it. Only pop takes an entry out of that list.
TEST_F(TossDrawerTest, RemovingADrawerTileLeavesItsOutsideEntry) {
    drawer->request_toss();
    backend->step_seconds(2.5);
    const auto tiles = drawer->_tile_from_toss_list;
    // Taking the middle tile makes the last one move up from slot 2 of 3 to slot 1 of 2, which
    // changes its target place as well as its index.
    drawer->remove(tiles[1].get());
    EXPECT_EQ(drawer->drawer_size(), 2);
    EXPECT_FALSE(button->interactable()) << "two tiles left: no toss yet";
    EXPECT_EQ(board->_outside_tiles_list.size(), 3u);
    backend->step_seconds(0.5);
    EXPECT_NEAR(tiles[2]->_tile_game_object->transform().local_position().x, drawer->drawer_position(1, 2).x, 1e-3f)
        << "the drawer closes up";
    EXPECT_FALSE(TileControl::is_destroyed(tiles[1].get()));

    drawer->remove(tiles[0].get());
    drawer->remove(tiles[2].get());
    EXPECT_EQ(drawer->drawer_size(), 0);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(board->_outside_tiles_list.size(), 3u);
    // With the authored equation in place the layout itself would verify, so the refusal comes
    // from the three entries still in the outside list.
    set_solved_layout(*board);
    EXPECT_FALSE(board->solution_verification_check(board->_board_data._board_logical_state));
    drawer->pop();
    EXPECT_EQ(board->_outside_tiles_list.size(), 3u) << "an empty drawer's pop takes nothing out";
}

TEST_F(TossDrawerTest, APressOnADrawerTileIsIgnored) {
    board->_is_valid_solution = false;
    drawer->request_toss();
    TileControl* tile = drawer->_tile_from_toss_list.front().get();
    board->_is_moving_blocked = true;  // a press would otherwise be queued for a replay
    board->tile_on_mouse_down(tile->get_state_for_read_only(), *tile);
    EXPECT_TRUE(board->_reserved_moves.empty());
    // The press is tried in both states because they take different paths: a blocked board would
    // queue it, an idle one would move a tile and count it.
    board->_is_moving_blocked = false;
    board->tile_on_mouse_down(tile->get_state_for_read_only(), *tile);
    EXPECT_EQ(counter._moves, 0);
}

TEST_F(TossDrawerTest, ClearingEmptiesTheDrawerButKeepsTheTiles) {
    drawer->request_toss();
    const auto tiles = drawer->_tile_from_toss_list;
    // The toss is still spinning at this point, so clear has to reset the active flag itself
    // instead of leaving it to the last spin.
    drawer->clear();
    EXPECT_EQ(drawer->drawer_size(), 0);
    EXPECT_FALSE(drawer->_is_toss_active);
    EXPECT_TRUE(button->interactable());
    for (const auto& tile : tiles) EXPECT_FALSE(TileControl::is_destroyed(tile.get()));
}

TEST_F(TossDrawerTest, ATossThatCannotMakeATileEndsAndTheNextOneWorks) {
    engine::SceneObject* full = board->_tile_template_full;
    board->_tile_template_full = nullptr;  // no tile can be made
    drawer->request_toss();
    EXPECT_EQ(drawer->drawer_size(), 0);
    EXPECT_FALSE(drawer->_is_toss_active) << "no spin is left to end the toss";
    EXPECT_TRUE(button->interactable());

    // With the template back, the second request shows that the failed toss left no active flag
    // behind, which would have made the drawer ignore it.
    board->_tile_template_full = full;
    drawer->request_toss();
    EXPECT_EQ(drawer->drawer_size(), 3);
    EXPECT_EQ(board->_outside_tiles_list.size(), 3u);
}

TEST_F(TossDrawerTest, TheDrawerForgetsTheTilesTheBoardDestroys) {
    drawer->request_toss();
    const auto tossed = drawer->_tile_from_toss_list;
    // Cleaning happens in the middle of the spins. The tiles read as destroyed at once, although
    // they are freed only on the next frame, so the drawer must already have let go of them.
    board->board_clean();
    for (const auto& tile : tossed) EXPECT_TRUE(TileControl::is_destroyed(tile.get()));
    EXPECT_FALSE(drawer->_is_toss_active) << "cleaning completes the spins";
    EXPECT_EQ(drawer->drawer_size(), 0);
    EXPECT_EQ(drawer->pop(), nullptr);
    EXPECT_TRUE(button->interactable());

    backend->step_frame();  // the tiles are freed
    create_board(solved_board);
    drawer->request_toss();
    ASSERT_EQ(drawer->drawer_size(), 3);
    // The drawer was initialised once, before the clean; its new tiles must be live and tied to
    // the current board, not taken from the earlier toss.
    for (const auto& tile : drawer->_tile_from_toss_list) {
        ASSERT_NE(tile.get(), nullptr);
        EXPECT_FALSE(TileControl::is_destroyed(tile.get()));
        EXPECT_EQ(tile->_board_objects_control, board);
    }
    drawer->remove(tossed[0].get());  // a tile from the old board: nothing to remove
    EXPECT_EQ(drawer->drawer_size(), 3);
}

}  // namespace
}  // namespace board_test
