/*
 * Exercises single tiles on small boards built by the fixture: sliding, spinning, blinking, taking
 * a die face or a look, and being destroyed. Two tests need no board: one for line pictures, one
 * for the mouse callback relay. The others fetch a tile by column and row, act on it directly, and
 * step the backend where a tween has to move on. Published events gather in the fixture's
 * messages, which a test clears before the action whose events it counts. Where a result is drawn
 * at random, a test either replays a known seed or accepts a list of outcomes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board/tile_face.hpp"
#include "board_fixture.hpp"

namespace board_test {
namespace {

// Three pictures serve all eleven codes, and the angle tells the rest: "lr" and "ud" share the
// horizontal piece at 0 and 90 degrees, and the four edge codes share one edge turned by quarter
// turns. "ab" expects the same answer as "rd", the corner at 0.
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

// Rows are v and columns are h, both counted from 0 with the border included. So the "7" is tile
// (2, 1), its vacant neighbour is (1, 1), and (0, 0) is a frame piece.
const std::vector<std::vector<std::string>> small_board = {
    {"border", "border", "border", "border"},
    {"border", "", "7", "border"},
    {"border", "border", "border", "border"},
};

using TileControlTest = BoardFixture;

// Destroying a sliding tile must finish the slide inside the call: no frame is stepped afterwards,
// yet the completion has run and the end of the move has been published. Whoever waits for the
// slide is therefore not left waiting.
TEST_F(TileControlTest, DestroyMidSlideRunsTheCompletionAtOnceAndOnlyOnce) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    int completions = 0;
    // The slide is started directly instead of by a press, so its completion callback is the
    // test's own counter.
    MutationSystem::physical_slide(*tile, BoardObjectsControl::position_in_board_to_local_position({1, 1}), false,
                                   [&] { ++completions; });
    backend->step_frame();
    // Drops what creation and the first frame published, so that the end event counted below can
    // come only from the destroy.
    messages.clear();
    TileControl::destroy(tile);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(count<EventTileEndMoving>(), 1);
    EXPECT_TRUE(TileControl::is_destroyed(tile));
    // Taken after the first destroy: the second one, on the same pointer, must change neither this
    // size nor the completion count.
    const size_t tiles = board->_tiles_list->size();
    TileControl::destroy(tile);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->_tiles_list->size(), tiles);
    EXPECT_EQ(looks._unregistered.back(), 0);
}

// The two steps bracket the duration: at 0.85 seconds the callback has not run, at 0.95 it has.
// The tile then rests at local x 1.8, the place of column 1.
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
    // Disabling a frame still stores the given colour but forces its alpha to 0, so the 1 passed
    // here does not show.
    tile->indication_enable(IndicationType::inner, false, {0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(frame(tile, IndicationType::inner)->_color, (engine::Color{0.2f, 0.3f, 0.4f, 0}));
    tile->indication_blink(IndicationType::outer, {0, 1, 0, 1});
    backend->step_seconds(0.5);
    EXPECT_LT(frame(tile, IndicationType::outer)->_color.a, 0.9f);
    // The alpha is checked before another frame is stepped, so the restart must set it at once. It
    // starts at 0.9 although the colour passed has alpha 1, and reaches 0 within the next 0.85
    // seconds.
    tile->indication_blink(IndicationType::outer, {0, 1, 0, 1});
    EXPECT_EQ(frame(tile, IndicationType::outer)->_color.a, 0.9f) << "a second blink restarts the fade";
    backend->step_seconds(0.85);
    EXPECT_EQ(frame(tile, IndicationType::outer)->_color.a, 0.0f);
}

TEST_F(TileControlTest, SpinsToZeroAreSilentAndDefaultSpinsTurnWhole) {
    create_board(small_board);
    TileControl* tile = tile_at(2, 1);
    messages.clear();
    // With false as the second argument the given angles are the spin; all zero means nothing
    // turns, so no rotation event is published.
    tile->tile_rotate_to_same(0.8f, false, {0, 0, 0}, true, engine::Ease::linear, nullptr);
    EXPECT_EQ(count<EventTileRotating>(), 0);
    // Outlasts the 0.8 second duration, so nothing of the first call can overlap the spin tested
    // next.
    backend->step_seconds(0.9);

    // Default spin: whole turns (1 or 2 on every axis with this seed) beyond the current angles,
    // through the whole angle, not the shortest way. A quarter of the way in, each axis has turned a
    // quarter of its turns.
    int32_t seed = 1;
    int32_t turns[3] = {};
    // Looks for a seed whose first three draws are all above zero, so that each axis really turns.
    // The draws must match those of tile_rotate_to_same in range and order (x, y, z), or the
    // expected turns would be wrong.
    for (;; ++seed) {
        engine::random::init_state(seed);
        for (int32_t& t : turns) t = engine::random::range(0, 3);
        if (turns[0] > 0 && turns[1] > 0 && turns[2] > 0) break;
    }
    tile->transform().set_local_euler_angles({0, 0, 30});
    const engine::Vector3 start = tile->transform().local_euler_angles();
    // Reseeding right before the call makes it repeat the draws stored in turns; any draw in
    // between would shift them.
    engine::random::init_state(seed);
    bool done = false;
    engine::Tween spin = tile->tile_rotate_to_same(0.8f, true, {}, true, engine::Ease::linear, [&] { done = true; });
    EXPECT_EQ(count<EventTileRotating>(), 1);
    backend->step_seconds(0.2);
    // The tween's own elapsed time is used because whole frames need not add up to exactly 0.2
    // seconds. With linear ease this fraction is also the fraction of the angle: at 0.25, one turn
    // has covered 90 degrees and two turns 180, so z would stand at 120 or 210.
    const float f = spin.elapsed() / 0.8f;
    const engine::Quaternion want =
        engine::Quaternion::euler(start + engine::Vector3{turns[0] * 360.0f * f, turns[1] * 360.0f * f, turns[2] * 360.0f * f});
    const engine::Quaternion got = tile->transform().local_rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w), 1.0f, 1e-4f);
    backend->step_seconds(0.7);
    EXPECT_TRUE(done);
    // Whole turns add multiples of 360 degrees, so the tile must end as it started, with its 30
    // degree tilt kept. This alone would also hold for a tile that never turned, hence the check
    // on the way.
    const engine::Quaternion end = tile->transform().local_rotation();
    const engine::Quaternion upright = engine::Quaternion::euler(start);
    EXPECT_NEAR(std::fabs(end.x * upright.x + end.y * upright.y + end.z * upright.z + end.w * upright.w), 1.0f, 1e-4f);
}

// Both calls go through the looks object and not the tile, and must leave a border piece as it
// was: the inner frame keeps its colour, and asking for selection does not make the piece
// selectable.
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

#include "board/mouse_events_controller.hpp"

namespace board_test {
namespace {

TEST_F(TileControlTest, MouseRelayCallsOnlyTheCallbacksItWasGiven) {
    auto& object = scene->create_object("Relay");
    object.transform().set_position({20, 0, 0});
    object.add_component<engine::Collider>();
    auto& relay = object.add_component<MouseEventsController>();
    int downs = 0, ups = 0;
    relay.init_mouse_events([&] { ++downs; }, nullptr, nullptr);
    // A null callback leaves an earlier one in place: this second call adds the release callback,
    // and the press callback from the first call must still be counted below.
    relay.init_mouse_events(nullptr, [&] { ++ups; }, nullptr);
    EXPECT_TRUE(relay._is_set_onMouseDown);
    EXPECT_FALSE(relay._is_set_onMouseExit);
    backend->click_world({20, 0, 0});
    backend->step_frames(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    relay.on_pointer_exit();  // no callback: nothing
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// The value decides the mesh and the set of rotations: "6" takes the sevens mesh with six allowed
// rotations, "3" the regular mesh with four.
TEST_F(TileControlTest, DiceTakeTheirMeshAndAFaceRotation) {
    create_board({
        {"border", "border", "border", "border", "border"},
        {"border", "6", "3", "", "border"},
        {"border", "border", "border", "border", "border"},
    });
    // Three separate mesh objects, so comparing pointers tells which of them a tile took.
    const ThemeDiceMeshes meshes{std::make_shared<engine::Mesh>(), std::make_shared<engine::Mesh>(),
                                 std::make_shared<engine::Mesh>()};
    struct Case {
        int h;
        engine::MeshRef mesh;
        std::vector<engine::Vector3> allowed;
    } cases[] = {
        {1, meshes._dice_sevens, {{0, 0, 180}, {270, 90, 0}, {0, 180, 0}, {270, 270, 0}, {270, 0, 0}, {270, 270, 270}}},
        {2, meshes._dice_regular, {{0, 90, 0}, {90, 90, 0}, {180, 90, 0}, {270, 90, 0}}},
    };
    for (const Case& c : cases) {
        TileControl* tile = tile_at(c.h, 1);
        tile->_theme_dice_meshes = meshes;
        // The update may settle on different rotations from the list, so it is repeated and every
        // result has to match one of them.
        for (int round = 0; round < 8; ++round) {
            tile->update_die_mesh_and_rotation(nullptr, tile->get_state_for_read_only());
            EXPECT_EQ(tile->_mesh_filter->mesh(), c.mesh);
            // Read back through a quaternion: compare the rotations, not the angle triples.
            const engine::Quaternion got = tile->_tile_mesh_game_object->transform().local_rotation();
            bool found = false;
            for (const engine::Vector3& a : c.allowed) {
                const engine::Quaternion want = engine::Quaternion::euler(a);
                const float dot = got.x * want.x + got.y * want.y + got.z * want.z + got.w * want.w;
                found = found || std::fabs(std::fabs(dot) - 1.0f) < 1e-4f;
            }
            EXPECT_TRUE(found) << "value tile at column " << c.h;
        }
    }
    // The event depends on the angles asked for and not on where the die ends: zero angles are
    // silent, while two whole turns, which end in the same orientation, are announced.
    messages.clear();
    tile_at(1, 1)->die_rotate({0, 0, 0}, 0.5f, nullptr);
    EXPECT_EQ(count<EventTileRotating>(), 0);
    tile_at(1, 1)->die_rotate({0, 720, 0}, 0.5f, nullptr);
    EXPECT_EQ(count<EventTileRotating>(), 1);
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// change_theme and update_default_color colour a tile only until a look reaches it; from then on
// the look owns the body material and the face colour (the text colour still follows the default).
TEST_F(TileControlTest, ThemeColoursReachATileOnlyUntilALookIsApplied) {
    struct Case {
        const char* what;
        std::function<void(TileControl&)> apply_look;  // none: the tile keeps its template's look
    };
    // Both looks are left empty, so what shuts out the theme is that a look was applied at all,
    // not anything it contains.
    const Case cases[] = {
        {"no look", nullptr},
        {"a composed look", [](TileControl& t) { t.change_appearance(std::make_shared<ThemeAppearance>()); }},
        {"a per-identifier look", [](TileControl& t) { t.change_appearance(TileAppearance{}); }},
    };
    const engine::Color template_colour{0.5f, 0.5f, 0.5f, 1}, theme_colour{1, 0, 0, 1}, default_colour{0, 0, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        create_board(small_board);
        TileControl& tile = *tile_at(2, 1);
        // A fresh material object, so that the pointer comparison after change_theme can tell it
        // from the theme's.
        const engine::MaterialRef template_material = std::make_shared<engine::Material>(engine::Shader{"plain"});
        tile._mesh_renderer->set_material(template_material);
        tile._text_label->set_color(template_colour);
        tile._face_picture_sprite_renderer->set_color(template_colour);
        if (c.apply_look) c.apply_look(tile);
        const bool free = !c.apply_look;
        EXPECT_EQ(tile._is_using_identifier_appearance, !free);

        const TileTheme theme{std::make_shared<engine::Material>(engine::Shader{"plain"}), theme_colour};
        tile.change_theme(theme);
        EXPECT_EQ(tile._mesh_renderer->material(), free ? theme._material : template_material);
        const engine::Color text = free ? theme_colour : template_colour;
        EXPECT_EQ(tile._text_label->color(), text);
        EXPECT_EQ(tile._default_color, text) << "the text's colour becomes the default";
        EXPECT_EQ(tile._face_picture_sprite_renderer->color(), text);

        // After a look the two colours part: the text turns blue with the new default while the
        // face picture stays at the template's grey. Without a look both turn blue.
        tile.update_default_color(default_colour);
        EXPECT_EQ(tile._default_color, default_colour);
        EXPECT_EQ(tile._text_label->color(), default_colour);
        EXPECT_EQ(tile._face_picture_sprite_renderer->color(), free ? default_colour : text);
        // The mark a look leaves belongs to the tile, so each case has to start with a new board
        // and an untouched tile.
        board->board_clean();
    }
}

// A look's field counts through its flag: a set but empty mesh or font is applied; an empty
// colour holds nothing to show, so the colour stays.
TEST_F(TileControlTest, ALookAppliesSetEmptyMeshesAndFontsButKeepsColoursForEmptyOnes) {
    create_board(small_board);
    TileControl& tile = *tile_at(2, 1);
    const engine::MeshRef mesh = std::make_shared<engine::Mesh>();
    const engine::FontRef font = std::make_shared<engine::Font>();
    const engine::Color colour{0.1f, 0.2f, 0.3f, 1};
    // The two flags say whether the starting mesh and font survive the look; where they do not,
    // null is expected. Colours need no flag because they stay in every case.
    struct Case {
        const char* what;
        std::function<void(ThemeAppearance&)> fill;
        bool mesh_kept, font_kept;
    };
    const Case cases[] = {
        {"nothing set", [](ThemeAppearance&) {}, true, true},
        {"meshes set to nothing", [](ThemeAppearance& l) { l._tile_meshes_is_set = true; }, false, true},
        {"meshes without a full mesh",
         [](ThemeAppearance& l) {
             // The set itself is present but its first mesh, the one this tile takes, is null. The
             // tile ends with no mesh instead of falling back to the second one.
             l._tile_meshes = std::make_shared<ThemeTileMeshes>(ThemeTileMeshes{nullptr, std::make_shared<engine::Mesh>(), nullptr});
             l._tile_meshes_is_set = true;
         },
         false, true},
        {"font set to nothing", [](ThemeAppearance& l) { l._text_font_is_set = true; }, true, false},
        {"colours set to nothing", [](ThemeAppearance& l) { l._text_color_is_set = l._face_color_is_set = true; }, true, true},
    };
    for (const Case& c : cases) {
        // One tile serves all the cases, so its starting values are put back each time; otherwise
        // a mesh or font cleared by one case would still be missing in the next.
        tile._mesh_filter->set_mesh(mesh);
        tile._text_label->set_font(font);
        tile._text_label->set_color(colour);
        tile._face_picture_sprite_renderer->set_color(colour);
        auto look = std::make_shared<ThemeAppearance>();
        c.fill(*look);
        tile.change_appearance(look);
        EXPECT_EQ(tile._mesh_filter->mesh(), c.mesh_kept ? mesh : nullptr) << c.what;
        EXPECT_EQ(tile._text_label->font(), c.font_kept ? font : nullptr) << c.what;
        EXPECT_EQ(tile._text_label->color(), colour) << c.what;
        EXPECT_EQ(tile._face_picture_sprite_renderer->color(), colour) << c.what;
    }
}

}  // namespace
}  // namespace board_test
