#include <gtest/gtest.h>

#include <cmath>

#include "board/tile_face.hpp"
#include "board_fixture.hpp"

namespace board_test {
namespace {

TEST(TileFace, LinePiecesTakeTheirPictureAndAngle) {
    using tile_face::LineSprite;
    struct Case {
        const char* code;
        LineSprite sprite;
        float angle;
    } cases[] = {
        {"ur", LineSprite::corner_right_down, 90}, {"lr", LineSprite::horizontal, 0},
        {"ud", LineSprite::horizontal, 90},        {"eu", LineSprite::edge_down, 180},
        {"ed", LineSprite::edge_down, 0},          {"re", LineSprite::edge_down, 90},
        {"le", LineSprite::edge_down, 270},        {"dl", LineSprite::corner_right_down, 270},
        {"lu", LineSprite::corner_right_down, 180}, {"rd", LineSprite::corner_right_down, 0},
        {"ab", LineSprite::corner_right_down, 0},
    };
    for (const Case& c : cases) {
        const model::TileState tile(c.code, {0, 0});
        const auto picture = tile_face::line_picture_for(tile);
        EXPECT_EQ(picture.sprite, c.sprite) << c.code;
        EXPECT_EQ(picture.angle, c.angle) << c.code;
    }
}

const std::vector<std::vector<std::string>> small_board = {
    {"border", "border", "border", "border"},
    {"border", "", "7", "border"},
    {"border", "border", "border", "border"},
};

using TileControlTest = BoardFixture;

TEST_F(TileControlTest, DestroyMidSlideRunsTheCompletionAtOnceAndOnlyOnce) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    int completions = 0;
    MutationSystem::physical_slide(*tile, BoardObjectsControl::position_in_board_to_local_position({1, 1}), false,
                                   [&] { ++completions; });
    backend->step_frame();
    messages.clear();
    TileControl::destroy(tile);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(count<EventTileEndMoving>(), 1);
    EXPECT_TRUE(TileControl::is_destroyed(tile));
    const size_t tiles = board->_tiles_list->size();
    TileControl::destroy(tile);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->_tiles_list->size(), tiles);
    EXPECT_EQ(looks._unregistered.back(), 0);
}

TEST_F(TileControlTest, SlideOfOneCellTakesNineTenthsOfASecond) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    bool done = false;
    MutationSystem::physical_slide(*tile, BoardObjectsControl::position_in_board_to_local_position({1, 1}), false,
                                   [&] { done = true; });
    backend->step_seconds(0.85);
    EXPECT_FALSE(done);
    backend->step_seconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(tile->transform().local_position().x, 1.8f, 1e-5f);
}

TEST_F(TileControlTest, FramesEnableAndBlink) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    tile->indication_enable(IndicationType::inner, false, {0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(frame(tile, IndicationType::inner)->_color, (engine::Color{0.2f, 0.3f, 0.4f, 0}));
    tile->indication_blink(IndicationType::outer, {0, 1, 0, 1});
    backend->step_seconds(0.5);
    EXPECT_LT(frame(tile, IndicationType::outer)->_color.a, 0.9f);
    tile->indication_blink(IndicationType::outer, {0, 1, 0, 1});
    EXPECT_EQ(frame(tile, IndicationType::outer)->_color.a, 0.9f) << "a second blink restarts the fade";
    backend->step_seconds(0.85);
    EXPECT_EQ(frame(tile, IndicationType::outer)->_color.a, 0.0f);
}

TEST_F(TileControlTest, SpinsToZeroAreSilentAndDefaultSpinsTurnWhole) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    messages.clear();
    tile->tile_rotate_to_same(0.8f, false, {0, 0, 0}, true, engine::Ease::linear, nullptr);
    EXPECT_EQ(count<EventTileRotating>(), 0);
    bool done = false;
    tile->tile_rotate_to_same(0.8f, true, {}, false, engine::Ease::linear, [&] { done = true; });
    backend->step_seconds(0.9);
    EXPECT_TRUE(done);
    const engine::Vector3 angles = tile->transform().local_euler_angles();
    for (float a : {angles.x, angles.y, angles.z}) EXPECT_NEAR(std::fmod(a + 0.01f, 360.0f), 0.01f, 0.05f);
}

TEST_F(TileControlTest, FramePiecesNeverIndicate) {
    create_board(small_board);
    TileControl* piece = tile_at(0, 0);
    const engine::Color before = frame(piece, IndicationType::inner)->_color;
    looks.tile_indication_enable(piece, IndicationType::inner, true, {1, 0, 0, 1});
    EXPECT_EQ(frame(piece, IndicationType::inner)->_color, before);
    looks.tile_select(piece, true);
    EXPECT_FALSE(piece->can_be_select());
}

}  // namespace
}  // namespace board_test
