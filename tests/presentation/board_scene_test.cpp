/*
 * Builds the whole board scene on a headless back end, loads a small equation level and wins it
 * with one click on the world position of a tile. The win is counted through the process-wide
 * messenger, which is reset at both ends of the test. The order matters: scene parts first, then
 * the subscription, the scene's start and the back end, then the level data and the board's
 * creation.
 */
#include <gtest/gtest.h>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "board/toss_drawer.hpp"
#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/board_view_control.hpp"

namespace {

// The board with its default look, played with the pointer to a win.
TEST(BoardScene, DefaultContentIsPlayableByPointerToAWin) {
    engine::Messenger::default_instance().reset();
    engine::log::clear_capture();
    engine::Scene scene;
    auto& camera_object = scene.create_object("Camera");
    camera_object.transform().set_position({0, 0, -10});
    auto& camera = camera_object.add_component<engine::Camera>();
    scene.set_main_camera(&camera);
    const BoardSceneParts parts = build_board_scene(scene, camera, nullptr);
    int wins = 0;
    engine::Messenger::default_instance().subscribe<EventWin>([&](const EventWin&) { ++wins; });
    scene.start();
    engine::HeadlessBackend backend(scene);

    // Cells run row by row, so cell (row, column) is at row * 7 + column: the 3 is at 2 * 7 + 5 =
    // 19, right below the cell after the equals sign.
    model::BoardDataForLevel data;
    data._vertical_size = 4;
    data._horizontal_size = 7;
    data._board_data = {"border", "border", "border", "border", "border", "border", "border",
                        "border", "1",      "+",      "2",      "=",      "",       "border",
                        "border", "blank",  "blank",  "blank",  "blank",  "3",      "border",
                        "border", "border", "border", "border", "border", "border", "border"};
    BoardObjectsControl& board = *parts.board_objects_control;
    ASSERT_NE(board._toss_drawer, nullptr) << "the drawer stands beside the board";
    EXPECT_EQ(board._toss_drawer->_board_objects_control, nullptr) << "nothing initialises it";
    board.board_change(data);
    board._random_seed_source = [] { return 7; };
    board.board_create(GameMode{}, 0);
    EXPECT_FALSE(engine::log::captured_contains(engine::log::Level::error, "")) << "every picture and font loads";
    EXPECT_NEAR(camera.orthographic_size(), 12.6f * 1.03222f - 0.592f, 1e-4f);
    TileControl* three = board.board_data_tile_control_get(2, 5);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->_text_label->text(), "3");
    ASSERT_NE(three->_inner_frame->sprite(), nullptr);

    // Moving the 3 up to (1, 5) completes 1 + 2 = 3. The move and the win must both be over within
    // half a second.
    backend.click_world(three->transform().position());
    backend.step_seconds(0.5);
    EXPECT_TRUE(board._is_valid_solution);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(board.board_data_tile_control_get(1, 5), three);
    // The handler refers to the local win counter, so it must not outlive the test.
    engine::Messenger::default_instance().reset();
}

}  // namespace
