#include <gtest/gtest.h>

#include "board_fixture.hpp"

namespace board_test {
namespace {

// "3" slides up into the vacant cell and completes 1 + 2 = 3.
const std::vector<std::vector<std::string>> win_board = {
    {"border", "border", "border", "border", "border", "border", "border"},
    {"border", "1", "+", "2", "=", "", "border"},
    {"border", "blank", "blank", "blank", "blank", "3", "border"},
    {"border", "border", "border", "border", "border", "border", "border"},
};

const engine::Color untouched{0.5f, 0.5f, 0.5f, 0.5f};
const engine::Color bad{1, 956, 0, 1};
const engine::Color good{1, 1, 1, 0};

class BoardVerification : public BoardFixture {
protected:
    // The base SetUp has to come first because board is used right after it. The templates are
    // painted before any create_board call, so tiles built later start in this colour.
    void SetUp() override {
        BoardFixture::SetUp();
        // Frames start in a colour no verification gives, so an unchanged frame is visible.
        for (auto* templ : {board->_tile_template_full, board->_tile_template_half, board->_tile_template_quarter})
            for (auto* f : templ->get_components_in_children<engine::SpriteRenderer>(true)) f->_color = untouched;
    }
    engine::Color inner(int h, int v) { return frame(tile_at(h, v), IndicationType::inner)->_color; }
};

TEST_F(BoardVerification, ColoursTilesByApprovalAndAnnouncesTheWinOnce) {
    create_board(win_board);
    EXPECT_EQ(verifications, 1);
    EXPECT_FALSE(board->_is_valid_solution);
    // Row 1 reads "1 + 2 =" with its last cell vacant, so these four tiles fail. With the lone 3
    // at (5, 2) they make up the five entries expected in the list below.
    for (int h = 1; h <= 4; ++h) EXPECT_EQ(inner(h, 1), bad) << h;
    EXPECT_EQ(inner(5, 2), bad) << "a row holding only 3 fails";
    EXPECT_EQ(inner(1, 2), untouched) << "blank tiles keep their frame";
    EXPECT_EQ(inner(0, 0), untouched) << "frame pieces keep theirs";
    EXPECT_EQ(board->_last_tiles_not_approved_list.size(), 5u);

    backend->click_world(cell_world(5, 2));
    backend->step_seconds(0.3);
    EXPECT_TRUE(board->_is_valid_solution);
    EXPECT_EQ(verifications, 2);
    for (int h = 1; h <= 5; ++h) EXPECT_EQ(inner(h, 1), good) << h;
    EXPECT_TRUE(board->_last_tiles_not_approved_list.empty());
    ASSERT_EQ(count<EventWin>(), 1);
    for (const auto& m : messages)
        if (m.type == typeid(EventWin)) {
            EXPECT_EQ(m.positions, (std::vector<engine::Vector3>{{0, 0.9f * 4 - 0.9f, -3}}));
        }
    EXPECT_EQ(mutations->queued_requests(), 0u);

    // A solved board takes no more presses.
    const int moves = counter._moves;
    backend->step_seconds(1.0);
    backend->click_world(cell_world(4, 2));
    backend->step_seconds(0.5);
    EXPECT_EQ(counter._moves, moves);
    EXPECT_TRUE(board->_reserved_moves.empty());
    EXPECT_EQ(count<EventWin>(), 1);
}

// Mended: a press waiting during the winning slide is replayed before the win is verified; its
// own move then ended after the win and announced it a second time.
TEST_F(BoardVerification, AWinWithAPressWaitingIsAnnouncedOnce) {
    create_board(win_board);
    board->tile_touched_slide({5, 2});  // "3" slides up: the winning move
    board->tile_touched_slide({4, 2});  // a blank, waiting until the slide ends
    ASSERT_EQ(board->_reserved_moves.size(), 1u);
    backend->step_seconds(1.0);
    EXPECT_EQ(value_at(5, 2), "blank") << "the waiting press was replayed";
    EXPECT_EQ(counter._moves, 2);
    EXPECT_TRUE(board->_is_valid_solution);
    EXPECT_EQ(count<EventWin>(), 1);
}

TEST_F(BoardVerification, TwoQuickMovesAreVerifiedOneAfterTheOther) {
    create_board(win_board);
    // Slide "=" right, and back left (queued) as soon as the first move ends.
    board->tile_touched_slide({4, 1});
    // The first touch already moved "=" to (5, 1) in the board's state, so this touch names the
    // new cell although the slide is still running.
    board->tile_touched_slide({5, 1});
    backend->step_seconds(0.6);
    EXPECT_EQ(verifications, 3) << "creation and two moves";
    EXPECT_FALSE(board->_is_valid_solution);
}

TEST_F(BoardVerification, AWinDropsTheRequestsStillQueued) {
    create_board(win_board);
    board->tile_touched_slide({5, 2});  // the winning move
    while (board->_is_moving_blocked) backend->step_frame();  // its update now runs in the queue's routine
    ASSERT_TRUE(mutations->is_running());
    ASSERT_EQ(verifications, 1);
    board->notify_mutation_system_about_board_update(std::make_shared<MutationSystem::DataForMutation>());
    ASSERT_EQ(mutations->queued_requests(), 1u);

    backend->step_seconds(0.3);
    EXPECT_TRUE(board->_is_valid_solution);
    EXPECT_EQ(verifications, 2) << "the request queued behind the winning move is dropped";
    EXPECT_EQ(count<EventWin>(), 1);
    EXPECT_EQ(mutations->queued_requests(), 0u);
    EXPECT_FALSE(mutations->is_running());
}

TEST_F(BoardVerification, ABoardBuiltRightAfterACleanIsVerifiedOnce) {
    create_board(win_board);
    board->tile_touched_slide({5, 2});  // the winning move
    while (board->_is_moving_blocked) backend->step_frame();  // its update now waits in the queue's routine
    ASSERT_TRUE(mutations->is_running());
    board->board_clean();
    // Read after the clean, so only later verifications count. The new board adds one at creation;
    // a request surviving from the old board would make it two.
    const int before = verifications;
    create_board(win_board);
    backend->step_seconds(0.3);
    EXPECT_EQ(verifications, before + 1);
    EXPECT_FALSE(board->_is_valid_solution);
}

}  // namespace
}  // namespace board_test
