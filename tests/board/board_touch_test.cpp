#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.hpp"
#include "engine/random.hpp"

namespace board_test {
namespace {

// The spin of a horizontal run is about the vertical axis (b) and the view axis (z); finds a seed
// of the global generator whose draws give a spin or none.
int32_t seed_for_horizontal_spin(bool spin) {
    for (int32_t seed = 1;; ++seed) {
        engine::random::init_state(seed);
        engine::random::range(0, 3);
        const int32_t b = engine::random::range(0, 3);
        const int32_t c = engine::random::range(0, 4);
        const int32_t z = c == 0 ? engine::random::range(1, 3) : 0;
        if ((b != 0 || z != 0) == spin) return seed;
    }
}

class BoardTouch : public BoardFixture {
protected:
    void press(int h, int v) {
        TileControl* tile = tile_at(h, v);
        ASSERT_NE(tile, nullptr);
        board->tile_on_mouse_down(tile->get_state_for_read_only(), *tile);
    }
    std::string row(int v) const {
        std::string out;
        for (int h = 1; h <= 5; ++h) out += "[" + value_at(h, v) + "]";
        return out;
    }
};

TEST_F(BoardTouch, PointerPressSlidesARunOfThree) {
    create_board(run_board);
    messages.clear();
    const engine::Vector3 pressed_start = cell_world(4, 1);
    engine::random::init_state(seed_for_horizontal_spin(true));
    backend->click_world(pressed_start);
    backend->step_frame();
    EXPECT_EQ(row(1), "[1][+][2][][=]");
    EXPECT_EQ(counter._moves, 3);
    EXPECT_TRUE(board->_is_moving_blocked);
    // The light, then each tile's spin from the vacant end, the touched tile announcing itself first.
    EXPECT_EQ(types(), (std::vector<std::type_index>{typeid(LightPlaceUpdate), typeid(EventTileRotating),
                                                      typeid(EventTileRotating), typeid(EventTileTouched),
                                                      typeid(EventTileRotating)}));
    EXPECT_EQ(light_places.back(), (pressed_start + engine::Vector3{0, 0, -4}));
    EXPECT_EQ(messages[3].positions, (std::vector<engine::Vector3>{pressed_start}));

    backend->step_seconds(0.25);
    EXPECT_FALSE(board->_is_moving_blocked);
    std::vector<engine::Vector3> ends;
    for (const auto& m : messages)
        if (m.type == typeid(EventTileEndMoving)) ends.push_back(m.positions.at(0));
    ASSERT_EQ(ends.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ends[static_cast<size_t>(i)].x, cell_world(1 + i, 1).x, 1e-4f);
        TileControl* tile = tile_at(1 + i, 1);
        ASSERT_NE(tile, nullptr);
        EXPECT_NEAR(tile->transform().position().x, cell_world(1 + i, 1).x, 1e-4f) << "tween ends at its cell";
        EXPECT_NEAR(tile->transform().position().y, cell_world(1 + i, 1).y, 1e-4f);
        EXPECT_EQ(tile->transform().local_scale(), (engine::Vector3{1.8f, 1.8f, 1}));
    }
    EXPECT_EQ(count<EventTileTouched>(), 1);
    EXPECT_EQ(verifications, 2) << "one at creation, one for the move";
    backend->step_seconds(1.0);
    EXPECT_NEAR(tile_at(3, 1)->transform().local_euler_angles().y, 0.0f, 1e-2f) << "the spin ends upright";
}

TEST_F(BoardTouch, ARunWithoutSpinPublishesNoRotation) {
    create_board(run_board);
    messages.clear();
    engine::random::init_state(seed_for_horizontal_spin(false));
    press(4, 1);
    EXPECT_EQ(count<EventTileRotating>(), 0);
    EXPECT_EQ(count<EventTileTouched>(), 1);
}

// A run spins about the axis across its move and about the view axis: with the draws a = 1, b = 2
// and c = 3 (no view-axis turn) a left move turns (0, -720, 0) and an up move (360, 0, 0).
TEST_F(BoardTouch, ARunSpinsAboutTheAxisAcrossItsMove) {
    int32_t seed = 1;
    for (;; ++seed) {
        engine::random::init_state(seed);
        const int32_t a = engine::random::range(0, 3), b = engine::random::range(0, 3), c = engine::random::range(0, 4);
        if (a == 1 && b == 2 && c == 3) break;
    }
    struct Case {
        int h, v;          // the pressed tile
        int moved_h, moved_v;  // where it lies once the logical move is made
        int axis;          // 0 = x, 1 = y: the one axis the spin may turn about
    } cases[] = {{4, 1, 3, 1, 1}, {1, 2, 1, 1, 0}};
    for (const Case& c : cases) {
        create_board(run_board);
        engine::random::init_state(seed);
        press(c.h, c.v);
        backend->step_frames(6);
        const engine::Quaternion q = tile_at(c.moved_h, c.moved_v)->transform().local_rotation();
        const float around[3] = {q.x, q.y, q.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == c.axis) EXPECT_GT(std::fabs(around[axis]), 1e-3f) << c.h << "," << c.v;
            else EXPECT_NEAR(around[axis], 0.0f, 1e-5f) << c.h << "," << c.v << " axis " << axis;
        }
        board->board_clean();
        backend->step_frame();
    }
}

// The spin's whole turns, signed by the move: with the draws a = 1, b = 2, c = 3 a right move
// turns (0, 720, 0) and a down move (-360, 0, 0); with c = 0 and the next draw 2 the view axis
// adds 720. Turns that differ only in sign or by whole turns meet at the end, so the tile is
// followed frame by frame against an object spun to the expected angles with the same ease.
TEST_F(BoardTouch, ARunSpinsByWholeTurnsSignedByItsDirection) {
    const std::vector<std::vector<std::string>> right = {
        {"border", "border", "border", "border"}, {"border", "7", "", "border"}, {"border", "border", "border", "border"}};
    const std::vector<std::vector<std::string>> down = {
        {"border", "border", "border"}, {"border", "7", "border"}, {"border", "", "border"}, {"border", "border", "border"}};
    struct Case {
        const char* name;
        const std::vector<std::vector<std::string>>& rows;
        int a, b, c, z;
        engine::Vector3 turn;
    } cases[] = {
        {"right", right, 1, 2, 3, 0, {0, 720, 0}},
        {"down", down, 1, 2, 3, 0, {-360, 0, 0}},
        {"right with a view-axis turn", right, 1, 2, 0, 2, {0, 720, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t seed = 1;
        engine::Ease ease{};
        for (;; ++seed) {
            engine::random::init_state(seed);
            const int32_t a = engine::random::range(0, 3), b = engine::random::range(0, 3);
            const int32_t turn_c = engine::random::range(0, 4);
            const int32_t z = turn_c == 0 ? engine::random::range(1, 3) : 0;
            if (a != c.a || b != c.b || turn_c != c.c || z != c.z) continue;
            ease = TileControl::rotation_eases[static_cast<size_t>(engine::random::range(0, 11))];
            break;
        }
        create_board(c.rows);
        TileControl* tile = tile_at(1, 1);
        engine::random::init_state(seed);
        press(1, 1);
        engine::SceneObject& expected = scene->create_object("ExpectedSpin");
        engine::tween::local_rotate(expected, c.turn, 0.8f, engine::RotateMode::fast_beyond_360).set_ease(ease);
        for (int frame = 1; frame <= 50; ++frame) {
            backend->step_frame();
            const engine::Quaternion got = tile->transform().local_rotation();
            const engine::Quaternion want = expected.transform().local_rotation();
            const float alignment = std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w);
            if (alignment < 1.0f - 1e-4f) {
                ADD_FAILURE() << "the spin parts from the expected one at frame " << frame;
                break;
            }
        }
        board->board_clean();
        backend->step_frame();
    }
}

TEST_F(BoardTouch, TouchesDuringAMoveAreQueuedAndReplayedOneAtATime) {
    create_board(run_board);
    press(4, 1);  // [1][+][2][][=]
    press(5, 1);  // "=" will slide left into the freed cell
    press(3, 1);  // then "2" and "=" slide right
    EXPECT_EQ(board->_reserved_moves.size(), 2u);
    EXPECT_EQ(counter._moves, 3);

    backend->step_seconds(0.25);
    EXPECT_EQ(row(1), "[1][+][2][=][]");
    EXPECT_EQ(board->_reserved_moves.size(), 1u);
    EXPECT_EQ(counter._moves, 4);

    backend->step_seconds(0.25);
    EXPECT_EQ(row(1), "[1][+][][2][=]");
    EXPECT_TRUE(board->_reserved_moves.empty());
    EXPECT_EQ(counter._moves, 6);
    backend->step_seconds(0.25);
    EXPECT_EQ(verifications, 4) << "creation and three moves";
}

TEST_F(BoardTouch, PressOverTheInterfaceOnlyBlinks) {
    create_board(run_board);
    scene->pointer().set_interface_hit_test([](engine::Vector2) { return true; });
    press(4, 1);
    EXPECT_EQ(row(1), "[][1][+][2][=]");
    EXPECT_EQ(counter._moves, 0);
    const engine::Color outer = frame(tile_at(4, 1), IndicationType::outer)->_color;
    EXPECT_EQ(outer, (engine::Color{1, 0, 0, 0.9f}));
    backend->step_seconds(0.9);
    EXPECT_EQ(frame(tile_at(4, 1), IndicationType::outer)->_color.a, 0.0f);
}

TEST_F(BoardTouch, APressThatFindsNoRunDoesNothing) {
    create_board(run_board);
    messages.clear();
    const uint64_t draws = engine::random::draw_count();
    press(2, 2);  // "=": its row and column hold no reachable vacant cell
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(engine::random::draw_count(), draws);
    EXPECT_EQ(counter._moves, 0);
}

// Mended: hiding the board mid-move used to leave the tile off the board's plane.
TEST_F(BoardTouch, HidingTheBoardMidMoveKeepsTilesOnTheBoardPlane) {
    create_board(run_board);
    press(2, 1);
    backend->step_frame();
    board->board_show(false);
    backend->step_seconds(0.3);
    TileControl* moved = tile_at(1, 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->transform().local_position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(moved->transform().local_position().x, 1.8f, 1e-4f);
    board->board_show(true);
    EXPECT_NEAR(moved->transform().position().z, 0.0f, 1e-5f);
}

// Mended: a clean during a move used to replay queued touches, count moves and ask for a
// verification of the board being removed.
TEST_F(BoardTouch, CleaningDuringAMoveNeitherReplaysNorCounts) {
    create_board(run_board);
    press(4, 1);
    press(5, 1);
    ASSERT_EQ(board->_reserved_moves.size(), 1u);
    board->board_clean();
    EXPECT_EQ(counter._moves, 3);
    EXPECT_TRUE(board->_reserved_moves.empty());
    EXPECT_FALSE(board->_is_moving_blocked);
    EXPECT_EQ(mutations->queued_requests(), 0u);
    const int before = verifications;
    backend->step_seconds(0.5);
    EXPECT_EQ(verifications, before);
}

// Mended: queued touches used to survive into the next board.
TEST_F(BoardTouch, QueuedTouchesDoNotReachTheNextBoard) {
    create_board(run_board);
    press(4, 1);       // moves three tiles
    press(1, 2);       // queued: "4" cannot move, so its replay ends the chain ...
    press(5, 1);       // ... and leaves this one queued
    backend->step_seconds(0.3);
    ASSERT_EQ(board->_reserved_moves.size(), 1u);
    board->board_clean();
    EXPECT_TRUE(board->_reserved_moves.empty());
    board->_reserved_moves.push_back({5, 1});
    const std::vector<std::vector<std::string>> small = {
        {"border", "border", "border", "border"},
        {"border", "", "7", "border"},
        {"border", "border", "border", "border"},
    };
    create_board(small);
    EXPECT_TRUE(board->_reserved_moves.empty());
    const int moves = counter._moves;
    press(2, 1);
    backend->step_seconds(0.3);
    EXPECT_EQ(counter._moves, moves + 1);
}

TEST_F(BoardTouch, AQueuedCellOffTheBoardIsIgnored) {
    create_board(run_board);
    press(4, 1);
    board->_reserved_moves.push_back({9, 9});
    board->_reserved_moves.push_back({-1, -1});
    backend->step_seconds(0.3);
    EXPECT_EQ(counter._moves, 3);
    board->tile_touched_slide({-1, -1});
    EXPECT_EQ(counter._moves, 3);
}

}  // namespace
}  // namespace board_test
