/*
 * Checks the cell locks of a board, the flat cell storage of a level and the lookup of level lists
 * by index. The common thread is how a row and column pair becomes one cell, and what happens to
 * indexes that fit none: locks refuse them, level data reports them, and the level lists fall back
 * to the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "model/board_data_for_level.hpp"
#include "model/board_locker.hpp"
#include "model/levels_data_all.hpp"

using model::BoardLocker;
using model::BoardLogicalState;
using model::Position;

TEST(BoardLocker, LockUnlockAndBounds) {
    const BoardLogicalState board(7, 5);  // 7 rows, 5 columns
    BoardLocker locker(board);

    EXPECT_TRUE(locker.lock_if_can(6, 2));
    EXPECT_TRUE(locker.is_locked(6, 2));
    EXPECT_TRUE(locker.is_locked(Position{2, 6}));  // (x = column, y = row)
    EXPECT_FALSE(locker.lock_if_can(Position{2, 6}));
    locker.unlock(Position{2, 6});
    EXPECT_FALSE(locker.is_locked(6, 2));
    locker.unlock(6, 2);  // harmless
    EXPECT_TRUE(locker.lock_if_can(6, 2));

    // Row 2, column 6 is off a board 5 wide; so are negative indexes and row 7.
    for (const Position off : {Position{6, 2}, Position{-1, 0}, Position{0, -1}, Position{0, 7}, Position{5, 0}}) {
        // Bounds must be checked per axis: x = 5, y = 0 counted row by row is 0 * 5 + 5 = 5, which
        // is a real cell, row 1, column 0.
        SCOPED_TRACE(model::to_text(off));
        EXPECT_FALSE(locker.lock_if_can(off));
        EXPECT_FALSE(locker.is_locked(off));
        locker.unlock(off);
    }
    EXPECT_FALSE(locker.is_locked(0, 0));
    EXPECT_TRUE(locker.is_locked(6, 2));
}

TEST(BoardDataForLevel, CellsAreRowMajor) {
    model::BoardDataForLevel data;
    data._vertical_size = 2;
    data._horizontal_size = 4;
    data.init_board_data();
    ASSERT_EQ(data._board_data.size(), 8u);
    data.set_cell(1, 2, "7");
    EXPECT_EQ(data._board_data[6], "7");
    EXPECT_EQ(data.get_cell(1, 2), "7");
    EXPECT_EQ(data.two_dimension_indexes_to_single_dimension(1, 2), 6);
    // The second argument, 99, does not affect the result: 1 * 4 + 2 = 6 needs only the row, the
    // column and the width.
    EXPECT_EQ(model::BoardDataForLevel::two_dimension_indexes_to_single_dimension(1, 99, 2, 4), 6);
}

TEST(BoardDataForLevel, ShortDataGivesImpossibleCellsWithAnError) {
    model::BoardDataForLevel data;
    data._vertical_size = 2;
    data._horizontal_size = 2;
    data._board_data = {"1", "="};
    engine::log::clear_capture();
    EXPECT_EQ(data.get_cell(1, 1), "impossible");
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "get_cell"));
    // Cell (1, 1) would be entry 3 of a list of two; writing there neither stores the value nor
    // grows the list.
    data.set_cell(1, 1, "2");
    EXPECT_EQ(data._board_data.size(), 2u);
}

TEST(LevelsDataAll, PacksByIndex) {
    model::LevelsDataAll<std::string> all;
    all._levels_01 = {"first"};
    all._levels_05 = {"fifth"};
    EXPECT_EQ(all.get_levels_by_index(4), all._levels_05);
    EXPECT_EQ(&all.get_levels_by_index(7), &all._levels_01);
    EXPECT_EQ(&all.get_levels_by_index(-1), &all._levels_01);
    EXPECT_EQ(&all.get_levels_by_index(2), &all._levels_03);
    all.get_levels_by_index(1) = {"replaced"};
    EXPECT_EQ(all._levels_02, std::vector<std::string>{"replaced"});
}
