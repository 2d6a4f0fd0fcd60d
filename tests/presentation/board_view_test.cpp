/*
 * Checks that the camera and the background follow the size of a board, without playing one. The
 * camera fit hears of a new board through the shared messenger and turns its larger side into an
 * orthographic size; the same formula also bounds the largest board a level may have. The
 * background instead reads the board's logical state when fill is called, puts cells under the
 * playable cells and one plate behind them.
 */
#include <gtest/gtest.h>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "engine/camera.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "presentation/board_background_control.hpp"
#include "model/level_board_checks.hpp"
#include "presentation/board_view_control.hpp"

namespace {

TEST(BoardViewControl, FitsTheCameraToTheLargerSide) {
    engine::Messenger::default_instance().reset();
    engine::Scene scene;
    auto& object = scene.create_object("BoardCamera");
    auto& camera = object.add_component<engine::Camera>();
    object.add_component<BoardViewControl>()._camera = &camera;
    scene.start();
    // Sides are in world units of 1.8 per cell. The larger one counts, whichever it is: 9.0 x 12.6
    // and 12.6 x 10.8 both give 12.6 x 1.03222 - 0.592 = 12.414.
    struct Case {
        float width, height, size;
    } cases[] = {{9.0f, 12.6f, 12.414f}, {10.8f, 10.8f, 10.556f}, {12.6f, 16.2f, 16.130f}, {12.6f, 10.8f, 12.414f}};
    for (const Case& c : cases) {
        engine::Messenger::default_instance().publish(BoardCreated({c.width, c.height}));
        EXPECT_NEAR(camera.orthographic_size(), c.size, 2e-3f) << c.width << " x " << c.height;
    }
    EXPECT_FLOAT_EQ(BoardViewControl::orthographic_size_for({12.6f, 16.2f}), 16.2f * 1.03222f - 0.592f);
    engine::Messenger::default_instance().reset();
}

class Plate : public engine::Cloneable<Plate> {};

// The level packs refuse boards above a side the camera fit still shows with readable tiles; the
// bound must follow the fit if either changes.
TEST(BoardViewControl, LargestLevelBoardStillShowsReadableTiles) {
    // A tile's height on a screen 1920 pixels high, whose view is twice the orthographic size. For
    // side 7: 1.8 x 1920 / (2 x 12.414) is about 139 pixels.
    const auto tile_pixels = [](int32_t side) {
        const float world = 1.8f * static_cast<float>(side);
        return 1.8f * 1920.0f / (2.0f * BoardViewControl::orthographic_size_for({world, world}));
    };
    EXPECT_GE(tile_pixels(model::level_board_side_max), model::level_board_tile_pixels_min);
    // The next larger side must fail, so the limit is exact and not merely low enough.
    EXPECT_LT(tile_pixels(model::level_board_side_max + 1), model::level_board_tile_pixels_min);
}

TEST(BoardBackgroundControl, CellsUnderPlayableCellsAndAPlateUnderTheBoard) {
    engine::Scene scene;
    auto& cell = scene.create_template("Cell");
    auto& background_object = scene.create_object("Background");
    auto& whole = scene.create_object("Whole", &background_object);
    auto& plate = whole.add_component<Plate>();
    auto& background = background_object.add_component<BoardBackgroundControl>();
    background._background_cell_template = &cell;
    background._background_whole_transform = &whole.transform();
    background._background_whole_sprite_renderer = &plate;
    auto& board = scene.create_object("Board").add_component<BoardObjectsControl>();
    scene.start();
    background.init(board);

    // 7 columns, 9 rows: a frame, one invisible and one vacant cell inside.
    model::BoardDataForLevel data;
    data._vertical_size = 9;
    data._horizontal_size = 7;
    for (int v = 0; v < 9; ++v)
        for (int h = 0; h < 7; ++h) {
            const bool frame = v == 0 || v == 8 || h == 0 || h == 6;
            // Cells go in row by row, so cell (h, v) has index h + 7v; the lookups below use the
            // same index.
            data._board_data.push_back(frame ? "border" : (v == 1 && h == 1) ? "invisible" : (v == 1 && h == 2) ? "" : "5");
        }
    board._board_data._board_logical_state = BoardObjectsControl::board_data_to_board_state(data);
    background.fill();
    EXPECT_TRUE(plate.enabled());
    // One child is the plate's object; the inner 5 x 7 cells less the invisible one make 34 more.
    EXPECT_EQ(background_object.child_count(), 1u + 5 * 7 - 1);
    EXPECT_EQ(background._background_tiles[0], nullptr) << "no cell under the frame";
    EXPECT_EQ(background._background_tiles[1 + 7], nullptr) << "no cell under an invisible cell";
    engine::SceneObject* under_vacant = background._background_tiles[2 + 7];
    ASSERT_NE(under_vacant, nullptr);
    EXPECT_EQ(under_vacant->transform().local_position(), (engine::Vector3{3.6f, -1.8f, 0}));
    EXPECT_EQ(under_vacant->transform().local_scale(), (engine::Vector3{1.8f, 1.8f, 0}));
    // The middle of the board: 3 columns and 4 rows of 1.8 from the first cell, with y going down.
    EXPECT_NEAR(whole.transform().local_position().x, 5.4f, 1e-5f);
    EXPECT_NEAR(whole.transform().local_position().y, -7.2f, 1e-5f);
    EXPECT_NEAR(whole.transform().local_scale().x, 30.9375f, 1e-3f);
    EXPECT_NEAR(whole.transform().local_scale().y, 42.1875f, 1e-3f);

    background.clear();
    background.clear();
    EXPECT_FALSE(plate.enabled());
    EXPECT_TRUE(background._background_tiles.empty());
    // Cleared cells stay children until the scene runs its pending destruction.
    scene.run_destruction();
    EXPECT_EQ(background_object.child_count(), 1u);
}

}  // namespace
