/*
 * Sets up a camera, the tile looks and a board, then keeps one fixed board in play.
 * build_board_demo only creates and connects the objects; the board is dealt in on_scene_start,
 * and on_frame_step polls its solved flag and deals again. _solved_at carries the state between
 * frames: negative while playing, the game time of the win after that.
 */
#include "app/board_demo.hpp"

#include "board/board_objects_control.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_format.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/tiles_appearance.hpp"

namespace {

model::BoardDataForLevel sample_board() {
    model::BoardDataForLevel data;
    data._vertical_size = 6;
    data._horizontal_size = 7;
    // Row by row from the top, 6 rows of 7 cells, 42 in all; change the two sizes together with
    // this list.
    data._board_data = {
        "border", "border", "border", "border", "border", "border", "border",
        "border", "8",      "/",      "2",      "=",      "4",      "border",
        "border", "3",      "+",      "4",      "=",      "7",      "border",
        "border", "9",      "-",      "5",      "=",      "4",      "border",
        "border", "blank",  "blank",  "",       "blank",  "blank",  "border",
        "border", "border", "border", "border", "border", "border", "border",
    };
    return data;
}

}  // namespace

TileLooks* BoardDemo::board_tile_looks() const { return _looks; }

void BoardDemo::on_scene_start() {
    // No saved data here: the looks start from their default themes.
    if (_looks) _looks->init();
    if (!_board) return;
    _board->difficulty_change(0.35f);
    // board_create takes no cells, so the data goes in first. The later deals in on_frame_step
    // rely on the control still holding it.
    _board->board_change(sample_board());
    _board->board_create(GameMode{}, 0);
}

void BoardDemo::on_frame_step() {
    if (!_board) return;
    const double now = engine::clock().game_time();
    // The negative check records a win once, though the flag can stay true for many frames.
    if (_board->_is_valid_solution && _solved_at < 0) {
        _solved_at = now;
        engine::log::info(engine::format_text("board demo, solved after {0} moved tiles", _moves));
    }
    // A little while after a win, the same board again, shuffled anew.
    if (_solved_at >= 0 && now - _solved_at > 2.5) {
        // Back to -1 so that the next win is noticed. A win seen at 10.0 is dealt again on the
        // first frame past 12.5.
        _solved_at = -1.0;
        _moves = 0;
        _board->board_clean();
        _board->board_create(GameMode{}, 0);
    }
}

TilesAppearance& build_board_demo(engine::Scene& scene) {
    auto& camera_object = scene.create_object("Main Camera");
    camera_object.transform().set_position({0, 0, -10});
    auto& camera = camera_object.add_component<engine::Camera>();
    scene.set_main_camera(&camera);
    auto& demo = scene.create_object("BoardDemo").add_component<BoardDemo>();
    demo._looks = &scene.create_object("TilesAppearance").add_component<TilesAppearance>();
    build_tile_looks(*demo._looks);
    const BoardSceneParts parts = build_board_scene(scene, camera, &demo);
    demo._board = parts.board_objects_control;
    // The demo starts its board after the board control has set itself up.
    demo.set_start_last(true);
    return *demo._looks;
}
