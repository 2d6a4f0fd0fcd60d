/*
 * Builds small boards from rows of cell strings and checks what the build leaves behind: log
 * lines, tile objects and their places, faces, messages and the shuffled state. The fixture
 * supplies the board, a recorder for the looks and the list of messages sent. The shuffle tests do
 * not list expected cells; they run the model's own shuffle on the same data with the same seeds
 * and compare the two states cell by cell. Strings in the rows are laid out row first, while
 * tile_at takes the column first.
 */
#include <gtest/gtest.h>

#include "board_fixture.hpp"
#include "engine/log.hpp"
#include "engine/ui_controls.hpp"
#include "model/board_logical_state.hpp"

namespace board_test {
namespace {

// Each cell's tile as its cell string and the cell it came from, so equal tiles tell apart.
std::vector<std::string> cells_of(const model::BoardLogicalState& board) {
    // The list goes row by row from the top left, so two boards are equal only if every tile
    // stands in the same cell. A vacant cell still adds an entry, which keeps the positions
    // aligned.
    std::vector<std::string> cells;
    for (int v = 0; v < board.board_size_vertical(); ++v)
        for (int h = 0; h < board.board_size_horizontal(); ++h) {
            // The model's getter takes the column first, although the loops run over the rows
            // outside.
            const auto& tile = board.board_get_tile(h, v);
            cells.push_back(tile ? tile->serialize() + "@" + std::to_string(tile->_position_in_solution.x) + "," +
                                       std::to_string(tile->_position_in_solution.y)
                                 : "<none>");
        }
    return cells;
}

// Compares each axis on its own with a small tolerance, since sums such as 0.9 - 0.9 * 7 are not
// exact in floating point.
void expect_near(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

using BoardBuild = BoardFixture;

TEST_F(BoardBuild, LogsTheBuildInOrder) {
    // Both seeds are set before the build because the unique seed logged by board_create is
    // checked against a fixed number.
    board->unique_seed_for_level_change(5);
    board->unique_seed_for_flavor_change(7);
    create_board(run_board, 1234);
    std::vector<std::string> lines;
    // Keeps only lines that start with one of the two prefixes; rfind with position 0 matches at
    // the start alone. Other log lines may come in between, but the order of these five is fixed.
    for (const auto& line : engine::log::captured())
        if (line.text.rfind("board_create", 0) == 0 || line.text.rfind("calculate_shuffle_steps", 0) == 0)
            lines.push_back(line.text);
    // Difficulty 0 gives a negative step count, which leaves the tiles where they were authored:
    // the seed test further down compares with a state that never ran those steps.
    const std::vector<std::string> expected = {
        "board_create, vertical 4, horizontal 7.",
        "board_create, unique_seed -1338529164.",
        "calculate_shuffle_steps,  difficulty_normalized 0, shuffle_steps -3.",
        "board_create, steps -3, random_seed 1234.",
        "board_create, shuffled for 0 step to prevent solved at start.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(engine::log::captured_contains("on_scene_start, QRVX BUILD_FOR_VEXTREL."));
    ASSERT_EQ(looks._identifiers_init.size(), 1u);
    // The looks receive the unique seed from the log, not the random seed 1234 that drives the
    // shuffle.
    EXPECT_EQ(looks._identifiers_init[0], (std::pair<int32_t, int32_t>{2, -1338529164}));
}

TEST_F(BoardBuild, CentresTheBoardAndAnnouncesIt) {
    create_board(run_board);
    // Cells are 1.8 wide and the board object sits at the centre of the top left cell. For 7
    // columns x is 0.9 - 6.3 = -5.4, for 4 rows y is 3.6 - 0.9 = 2.7, so the board spans -6.3 to
    // 6.3 and -3.6 to 3.6 around the origin.
    expect_near(board_object->transform().position(), {0.9f - 0.9f * 7, 0.9f * 4 - 0.9f, 0}, "board");
    // Rows grow downwards: two columns add 3.6 to x and one row takes 1.8 from y, which gives
    // (-1.8, 0.9).
    expect_near(tile_at(2, 1)->transform().position(), {-5.4f + 3.6f, 2.7f - 1.8f, 0}, "tile (2, 1)");
    ASSERT_EQ(board_sizes.size(), 1u);
    // The announced size is the cell count times 1.8: 7 columns make 12.6 and 4 rows make 7.2.
    EXPECT_FLOAT_EQ(board_sizes[0].first, 12.6f);
    EXPECT_FLOAT_EQ(board_sizes[0].second, 7.2f);
    ASSERT_EQ(light_places.size(), 1u);
    EXPECT_EQ(light_places[0], (engine::Vector3{0, 0, -4}));
    // Exactly these two messages are sent, the board first and the light second.
    EXPECT_EQ(types(), (std::vector<std::type_index>{typeid(BoardCreated), typeid(LightPlaceUpdate)}));
}

TEST_F(BoardBuild, MakesTilesAndFramePieces) {
    create_board(run_board);
    EXPECT_EQ(tile_at(1, 1), nullptr) << "a vacant cell has no tile object";
    // The list holds frame pieces as well: 7 * 4 = 28 cells less the vacant one.
    EXPECT_EQ(board->_tiles_list->size(), 27u);
    // A cell's place is 1.8 * h across and -1.8 * v down. Frame pieces move a quarter of a cell,
    // 0.45, towards the inside: corners on both axes, edges on one. The corner at (6, 3) therefore
    // goes from (10.8, -5.4) to (10.35, -4.95). Pieces of the top edge are also turned by 90
    // degrees.
    struct Piece {
        int h, v;
        TileMeshType mesh;
        float local_x, local_y, angle_z;
    } pieces[] = {
        {0, 0, TileMeshType::Quarter, 0.45f, -0.45f, 0},       // corner, inner cell down-right
        {6, 3, TileMeshType::Quarter, 10.8f - 0.45f, -5.4f + 0.45f, 0},
        {2, 0, TileMeshType::Half, 3.6f, -0.45f, 90},          // top edge
        {0, 1, TileMeshType::Half, 0.45f, -1.8f, 0},           // left edge
        {6, 2, TileMeshType::Half, 10.8f - 0.45f, -3.6f, 0},   // right edge
        {3, 1, TileMeshType::Full, 5.4f, -1.8f, 0},            // a tile
    };
    for (const Piece& p : pieces) {
        TileControl* tile = tile_at(p.h, p.v);
        ASSERT_NE(tile, nullptr) << p.h << "," << p.v;
        EXPECT_EQ(tile->_tile_mesh_type, p.mesh) << p.h << "," << p.v;
        const engine::Transform& t = tile->transform();
        EXPECT_NEAR(t.local_position().x, p.local_x, 1e-4f) << p.h << "," << p.v;
        EXPECT_NEAR(t.local_position().y, p.local_y, 1e-4f) << p.h << "," << p.v;
        EXPECT_NEAR(t.local_euler_angles().z, p.angle_z, 1e-3f) << p.h << "," << p.v;
        EXPECT_EQ(t.local_scale(), (engine::Vector3{1.8f, 1.8f, 1}));
        // The name puts the row before the column, the reverse of tile_at's arguments.
        EXPECT_EQ(tile->object().name(), "Tile_v" + std::to_string(p.v) + "_h" + std::to_string(p.h));
    }
    // Look identifiers: solution row - 1 for tiles, -1 for frame pieces; frame pieces never indicate.
    EXPECT_EQ(tile_at(2, 1)->_tile_last_look_identifier._look_identifier, 0);
    EXPECT_EQ(tile_at(1, 2)->_tile_last_look_identifier._look_identifier, 1);
    EXPECT_EQ(tile_at(0, 0)->_tile_last_look_identifier._look_identifier, -1);
    EXPECT_FALSE(tile_at(0, 0)->can_indicate());
    EXPECT_TRUE(tile_at(4, 2)->can_indicate());
}

TEST_F(BoardBuild, FacesShowTheirTiles) {
    create_board({
        {"border", "border", "border", "border", "border", "border"},
        {"border", "12", "\u00D7", "q", "blank", "border"},
        {"border", "007", "ur", "lr", "", "border"},
        {"border", "border", "border", "border", "border", "border"},
    });
    // Reads the label by column and row; a cell without a tile would be a null pointer here, so
    // only occupied cells may be asked for.
    auto text = [&](int h, int v) { return tile_at(h, v)->_text_label->text(); };
    EXPECT_EQ(text(1, 1), "12");
    EXPECT_EQ(text(2, 1), "\u00D7");
    // Letters are shown in upper case, a blank tile shows an empty text, and a number keeps its
    // leading zeros.
    EXPECT_EQ(text(3, 1), "Q");
    EXPECT_EQ(text(4, 1), "");
    EXPECT_EQ(text(1, 2), "007");
    EXPECT_EQ(text(0, 0), "unset") << "a frame piece keeps its face";
    // A face is either text or a picture, so a number tile has its picture renderer switched off.
    EXPECT_FALSE(tile_at(1, 1)->_face_picture_sprite_renderer->enabled());
    engine::SpriteRenderer* corner = tile_at(2, 2)->_face_picture_sprite_renderer;
    EXPECT_EQ(corner->sprite(), line_corner);
    EXPECT_TRUE(corner->enabled());
    EXPECT_EQ(corner->color(), (engine::Color{1, 1, 1, 0.95f}));
    // The line faces share a sprite for each shape, and the rotation of the picture tells the
    // direction: "ur" is the corner turned by 90 degrees.
    EXPECT_NEAR(tile_at(2, 2)->_face_picture_transform->euler_angles().z, 90, 1e-3f);
    EXPECT_EQ(tile_at(3, 2)->_face_picture_sprite_renderer->sprite(), line_straight);
}

TEST_F(BoardBuild, AntiSolvedLoopUnsolvesASolvedBoard) {
    // Authored solved: the loop slides until the board is no longer solved.
    create_board({
        {"border", "border", "border", "border", "border", "border", "border"},
        {"border", "1", "+", "2", "=", "3", "border"},
        {"border", "", "blank", "blank", "blank", "blank", "border"},
        {"border", "border", "border", "border", "border", "border", "border"},
    });
    // The zero in that log line would mean that the loop had nothing to undo. The board passes
    // through a solved state while it is being built, and this must not count as a win.
    EXPECT_FALSE(engine::log::captured_contains("shuffled for 0 step"));
    EXPECT_FALSE(board->_is_valid_solution);
    EXPECT_EQ(count<EventWin>(), 0);
}

TEST_F(BoardBuild, ShufflesByTheStepCountOfTheDifficulty) {
    // Two vacant cells give a walk that 135 slides and any other count leave in different places.
    const std::vector<std::vector<std::string>> rows = {
        {"border", "border", "border", "border", "border", "border", "border"},
        {"border", "", "1", "+", "2", "=", "border"},
        {"border", "4", "=", "4", "", "3", "border"},
        {"border", "border", "border", "border", "border", "border", "border"},
    };
    const model::BoardDataForLevel data = board_data_from_rows(rows);
    // A constant seed makes the walk repeatable. The difficulty has to be set before board_create,
    // which works out the step count from it.
    board->_random_seed_source = [] { return 1234; };
    board->difficulty_change(0.5f);
    board->board_create(data, GameMode{}, 0);
    EXPECT_TRUE(engine::log::captured_contains("board_create, steps 135, random_seed 1234."));
    // No extra slides may follow the shuffle, or the state would differ from the 135 steps
    // replayed below.
    EXPECT_TRUE(engine::log::captured_contains("board_create, shuffled for 0 step to prevent solved at start."));

    model::BoardLogicalState expected = BoardObjectsControl::board_data_to_board_state(data);
    expected.shuffle(135, 1234);
    EXPECT_EQ(cells_of(board->_board_data._board_logical_state), cells_of(expected));
}

TEST_F(BoardBuild, EachAntiSolvedSlideTakesTheNextSeed) {
    // Only blanks can move, so every slide keeps the board solved and the loop makes its hundred
    // slides, slide i from the seed plus i (wrapping past the largest seed). The blanks' walk
    // shows the seeds: one seed for every slide would soon leave the vacancy bouncing between two cells.
    const std::vector<std::vector<std::string>> rows = {
        {"border", "border", "border", "border", "border"},
        {"border", "immovable_1", "immovable_=", "immovable_1", "border"},
        {"border", "blank", "blank", "blank", "border"},
        {"border", "blank", "", "blank", "border"},
        {"border", "blank", "blank", "blank", "border"},
        {"border", "border", "border", "border", "border"},
    };
    // The largest 32-bit value is 47 above this seed, so slide 47 uses 2147483647 and slide 48
    // continues at -2147483648.
    constexpr int32_t seed = 2147483600;
    create_board(rows, seed);
    EXPECT_TRUE(engine::log::captured_contains("board_create, shuffled for 100 step to prevent solved at start."));

    model::BoardLogicalState expected = BoardObjectsControl::board_data_to_board_state(board_data_from_rows(rows));
    // One hundred shuffles of a single step, each with its own seed, are not the same as one
    // shuffle of a hundred steps. The sum is done unsigned because signed overflow is undefined.
    for (uint32_t i = 0; i < 100; ++i) expected.shuffle(1, static_cast<int32_t>(static_cast<uint32_t>(seed) + i));
    EXPECT_EQ(cells_of(board->_board_data._board_logical_state), cells_of(expected));
}

TEST_F(BoardBuild, CleanRemovesTheBoard) {
    create_board(run_board);
    board->board_clean();
    EXPECT_TRUE(engine::log::captured_contains("board_clean."));
    // The list, the logical state and the board's position are cleared at once, before any frame
    // runs.
    EXPECT_TRUE(board->_tiles_list->empty());
    EXPECT_EQ(looks._clear_all, 1);
    EXPECT_EQ(board_object->transform().position(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(board->_board_data._board_logical_state.board_size_vertical(), 0);
    // The tile objects leave the scene only when a frame has run, so the children are counted
    // after this step.
    backend->step_frame();
    EXPECT_EQ(board_object->child_count(), 1u) << "only the background object stays";
}

TEST_F(BoardBuild, ShuffleStepsDebugFieldShowsAndParses) {
    // The field is optional: without one the call has to return quietly.
    board->shuffle_steps_preview();  // no field in the scene: nothing to show
    auto& field = scene->create_object("ShuffleSteps").add_component<engine::InputField>();
    board->_ui_shuffle_steps = &field;
    board->shuffle_steps_preview();
    // 100 is the step count before anything has been typed.
    EXPECT_EQ(field.text(), "100");
    board->shuffle_steps_update("250");
    board->shuffle_steps_preview();
    EXPECT_EQ(field.text(), "250");
    EXPECT_EQ(board->shuffle_steps, 250);
    EXPECT_TRUE(engine::log::captured_contains("shuffle_steps_update, updated."));
    // Text that is not a number is caught and logged, and the last good count, 250, stays in
    // force.
    board->shuffle_steps_update("many");
    EXPECT_EQ(board->shuffle_steps, 250);
    EXPECT_TRUE(engine::log::captured_contains("shuffle_steps_update, Exception, new_value: many."));
}

}  // namespace
}  // namespace board_test
