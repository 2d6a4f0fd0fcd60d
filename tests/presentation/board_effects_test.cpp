// The particle effects on the board's messages: a touch, a slide and a win played on the board with
// the game's own effect templates, then the table's draw on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/messenger.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/scenery_scene.hpp"
#include "presentation/vfx.hpp"

namespace {

void expect_near(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Name and position are copied out because the effect objects remove themselves before the test
// looks at the results.
struct SeenEffect {
    std::string name;
    engine::Vector3 position;
};

// A board of five rows whose last column holds a blank under the "3" under the vacant cell: a touch
// on the blank slides both up, which solves "1 + 2 = 3".
TEST(BoardEffects, ATouchASlideAndAWinMakeTheirEffectsWhichRemoveThemselves) {
    // The messenger is shared by the whole process, so it is emptied at both ends: listeners left
    // from one test would otherwise hear the messages of the next.
    engine::Messenger::default_instance().reset();
    engine::Scene scene;
    auto& camera_object = scene.create_object("Camera");
    camera_object.transform().set_position({0, 0, -10});
    auto& camera = camera_object.add_component<engine::Camera>();
    scene.set_main_camera(&camera);
    const BoardSceneParts board_parts = build_board_scene(scene, camera, nullptr);
    SceneryInputs inputs;
    inputs.board_objects_control = board_parts.board_objects_control;
    const SceneryParts parts = build_scenery_scene(scene, inputs);
    scene.start();
    engine::HeadlessBackend backend(scene);

    model::BoardDataForLevel data;
    data._vertical_size = 5;
    data._horizontal_size = 7;
    data._board_data = {"border", "border", "border", "border", "border", "border", "border",
                        "border", "1",      "+",      "2",      "=",      "",       "border",
                        "border", "blank",  "blank",  "blank",  "blank",  "3",      "border",
                        "border", "blank",  "blank",  "blank",  "blank",  "blank",  "border",
                        "border", "border", "border", "border", "border", "border", "border"};
    BoardObjectsControl& board = *board_parts.board_objects_control;
    board.board_change(data);
    // A fixed seed keeps board creation the same on each run; it has to be in place before
    // board_create.
    board._random_seed_source = [] { return 7; };
    board.board_create(GameMode{}, 0);
    // Arguments are row, then column: (3, 5) is the blank and (2, 5) the "3" above it, with the
    // vacant cell at (1, 5).
    TileControl* blank = board.board_data_tile_control_get(3, 5);
    TileControl* three = board.board_data_tile_control_get(2, 5);
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(three, nullptr);
    // Positions are taken before the click, since the slide moves both tiles and the effects are
    // compared with where they started.
    const engine::Vector3 blank_start = blank->transform().position();
    const engine::Vector3 three_start = three->transform().position();
    const engine::Vector3 board_at = board._board_transform->position();

    // Every copy the effects make, once, as the frame would draw it.
    std::map<int32_t, SeenEffect> seen;
    engine::SceneObject& effects = parts.vfx->object();
    backend._on_draw = [&](engine::Scene&) {
        // emplace keeps the first entry for an id, so a copy drawn in many frames is counted once,
        // at the place where it was first drawn.
        for (engine::SceneObject* copy : effects.children())
            seen.emplace(copy->instance_id(), SeenEffect{copy->name(), copy->transform().position()});
    };
    backend.click_world(blank_start);
    backend.step_seconds(1.0);
    // Confetti needs the win, so the test stops here if the slide did not solve the board.
    ASSERT_TRUE(board._is_valid_solution);

    std::map<std::string, std::vector<engine::Vector3>> by_name;
    for (const auto& [id, effect] : seen) by_name[effect.name].push_back(effect.position);
    // The camera is at z -10, so -2 brings an effect two units towards it, in front of the tile's
    // own place.
    const engine::Vector3 nearer{0, 0, -2};
    ASSERT_EQ(by_name["EffectExplosion"].size(), 1u) << "one burst for the touched tile";
    expect_near(by_name["EffectExplosion"][0], blank_start + nearer);
    ASSERT_EQ(by_name["EffectSmoke"].size(), 2u) << "one puff per tile that came to rest";
    // The blank took the 3's cell, the 3 the vacant cell above it.
    std::vector<engine::Vector3> rests{three_start + nearer, three_start + engine::Vector3{0, 1.8f, 0} + nearer};
    // The copies were gathered by instance id, not by cell, so each expected place may match
    // either puff.
    for (const engine::Vector3& expected : rests) {
        const auto& smoke = by_name["EffectSmoke"];
        EXPECT_TRUE(std::any_of(smoke.begin(), smoke.end(),
                                [&](engine::Vector3 p) { return engine::Vector3::distance(p, expected) < 1e-3f; }))
            << "a puff where a tile rests at y " << expected.y;
    }
    ASSERT_EQ(by_name["EffectConfetti"].size(), 1u);
    expect_near(by_name["EffectConfetti"][0], {0, board_at.y, -5});

    backend.step_seconds(3.0);
    EXPECT_EQ(effects.child_count(), 0u) << "every copy removed itself when its particles ended";
    engine::Messenger::default_instance().reset();
}

// Tests the effect table by itself: no board, just a VFX component, two templates and messages
// published by hand. Each test fills in the rows before it calls init.
class EffectTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Messenger::default_instance().reset();
        vfx = &scene.create_object("VFX").add_component<VFX>();
        // The names tell which template a copy came from, and the grey, half transparent start
        // colour makes a replaced colour easy to see.
        for (const char* name : {"A", "B"}) {
            auto& emitter = scene.create_template(name).add_component<engine::ParticleEmitter>();
            emitter._start_color = {0.5f, 0.5f, 0.5f, 0.5f};
            templates.push_back(&emitter.object());
        }
        scene.start();
        backend = std::make_unique<engine::HeadlessBackend>(scene);
    }
    void TearDown() override { engine::Messenger::default_instance().reset(); }
    std::vector<std::string> copy_names() const {
        std::vector<std::string> names;
        // Children are listed in order, so names[i] belongs to the message's position i.
        for (engine::SceneObject* c : vfx->object().children()) names.push_back(c->name());
        return names;
    }

    engine::Scene scene;
    std::unique_ptr<engine::HeadlessBackend> backend;
    VFX* vfx = nullptr;
    std::vector<engine::SceneObject*> templates;
};

TEST_F(EffectTable, OneTemplateIsDrawnPerMessageAndEveryPositionGetsIt) {
    // Two rows of one kind compete for each Smoke message; both also carry a rotation of 30
    // degrees about z, read back below.
    vfx->_external_effects_data = {{VFX::VFXExternal::Smoke, templates[0], false, {0, 0, 30}},
                                   {VFX::VFXExternal::Smoke, templates[1], false, {0, 0, 30}}};
    vfx->init();
    std::set<std::string> used;
    for (int message = 0; message < 20; ++message) {
        // The child list is copied first, as destroying a child changes the list being walked.
        // destroy_immediate empties it at once, without a frame, so the three children counted
        // afterwards are this message's own.
        const std::vector<engine::SceneObject*> previous = vfx->object().children();
        for (engine::SceneObject* c : previous) c->destroy_immediate();
        engine::Messenger::default_instance().publish(EventTileEndMoving({{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}));
        const auto names = copy_names();
        ASSERT_EQ(names.size(), 3u);
        EXPECT_TRUE(names[0] == names[1] && names[1] == names[2]) << "one template for all of a message's positions";
        used.insert(names[0]);
        EXPECT_NEAR(vfx->object().child(2)->transform().position().y, 6.0f, 1e-5f);
        EXPECT_NEAR(vfx->object().child(2)->transform().euler_angles().z, 30.0f, 1e-3f);
    }
    // If both rows are equally likely, 20 messages miss one of them with a chance of 2 / 2^20,
    // about one in half a million.
    EXPECT_EQ(used.size(), 2u) << "over many messages both rows of the kind are drawn";
}

TEST_F(EffectTable, KindsWithoutRowsMakeNothingAndAnEmptyMessageStillDrawsItsRow) {
    // Just one kind has a row, so the touch and destroy messages below find nothing to copy.
    vfx->_external_effects_data = {{VFX::VFXExternal::Confetti, templates[0], true, {}}};
    vfx->init();
    engine::Messenger::default_instance().publish(EventTileTouched({{0, 0, 0}}));
    engine::Messenger::default_instance().publish(EventTileDestroy({{0, 0, 0}}));
    EXPECT_TRUE(copy_names().empty());

    // The count of random draws shows what the copies cannot: picking the row uses one number
    // whether or not there are positions, so an empty win still moves the random sequence on by
    // one.
    const uint64_t before = engine::random::draw_count();
    engine::Messenger::default_instance().publish(EventWin(std::vector<engine::Vector3>{}));
    EXPECT_TRUE(copy_names().empty());
    EXPECT_EQ(engine::random::draw_count(), before + 1) << "the row is drawn even with no position";

    // A random start colour per copy: opaque, and drawn anew for each one.
    engine::Messenger::default_instance().publish(EventWin({{0, 0, 0}, {1, 0, 0}}));
    ASSERT_EQ(vfx->object().child_count(), 2u);
    // The template's colour has alpha 0.5, so alpha 1 and two differing colours must come from the
    // draw made per copy.
    const engine::Color first = vfx->object().child(0)->get_component<engine::ParticleEmitter>()->start_color();
    const engine::Color second = vfx->object().child(1)->get_component<engine::ParticleEmitter>()->start_color();
    EXPECT_EQ(first.a, 1.0f);
    EXPECT_NE(first, second);
    for (const auto& particle : vfx->object().child(0)->get_component<engine::ParticleEmitter>()->particles())
        EXPECT_EQ(particle.color, first) << "the burst already made takes the new colour";
}

}  // namespace
