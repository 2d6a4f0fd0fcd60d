// The picture choice: seeds from the seed table or the clock, the option's placement on a world
// sprite or an interface image, the size adjustment to the camera, the extensions below a world
// picture, and the game's own table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "presentation/picture_options.hpp"
#include "presentation/presentation_registry.hpp"
#include "tests/support/presentation_registry_stub.hpp"
#include "presentation/shuffler.hpp"

namespace {

using Registry = test_support::PresentationRegistryStub;

// Each width gives a texture name of its own, such as "test/100", and a separate sprite, so
// comparing sprites shows which option was taken.
engine::SpriteRef picture(int width) {
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "test/" + std::to_string(width);
    texture->width = width;
    texture->height = 10;
    return engine::Sprite::from_texture(texture);
}

// The option the generator gives after seeding with seed, drawn in [min, max].
int32_t drawn(int32_t seed, int32_t min, int32_t max) {
    // This re-seeds the generator that the shuffler uses too, so a caller that cares about the
    // generator's state has to set it again afterwards.
    engine::random::init_state(seed);
    // The upper end of range is exclusive, hence the + 1: for 2 and 4 the result is 2, 3 or 4.
    return engine::random::range(min, max + 1);
}

class PictureChoice : public ::testing::Test {
protected:
    void SetUp() override {
        auto& camera_object = scene.create_object("Camera");
        camera = &camera_object.add_component<engine::Camera>();
        camera->set_orthographic_size(10.0f);
        registry._main_camera = camera;
        shuffler = &scene.create_object("Shuffler").add_component<Shuffler>();
        // The shuffler gets its camera through the registry, so both are connected before the
        // scene starts.
        shuffler->_components = &registry;
        engine::SceneObject& sprite_object = scene.create_object("Picture");
        sprite = &sprite_object.add_component<engine::SpriteRenderer>();
        transition = &scene.create_object("Transition").add_component<engine::SpriteRenderer>();
        plain = &scene.create_object("Plain").add_component<engine::SpriteRenderer>();
        shuffler->_extension_down_transition = transition;
        shuffler->_extension_down_background = plain;
        // The five options differ only in their sprite, so the placement checks hold whichever one
        // is drawn.
        for (int i = 0; i < 5; ++i) {
            Shuffler::SpriteAndTransform option;
            option._sprite = picture(100 + i);
            option._basic_transform.position = {1.0f, 2.0f, 3.0f};
            option._basic_transform.scale = {2.0f, 2.0f, 1.0f};
            option._basic_transform.angle = 15.0f;
            slot()._options.push_back(option);
        }
        slot()._graphic_sprite_renderer = {true, sprite, &sprite_object.transform(), {}};
        slot()._master_seeds._is_using_seeds_memory = true;
        // A row holds the first and last level, the number added to the level to form the seed,
        // and the lowest and highest option. In block 0, level 7 gives the seed 107 and a draw
        // from 2 to 4; block 1 covers only level 0 and allows only option 0.
        slot()._master_seeds._seed_memory_blocks = {{{{0, 9, 100, 2, 4}}}, {{{0, 0, 5, 0, 0}}}};
        scene.start();
        backend = std::make_unique<engine::HeadlessBackend>(scene);
    }
    Shuffler::GraphicToOptions& slot() { return shuffler->_graphic_to_options_game_background; }
    // The seed expected for a level outside the table. The clock must not move between the shuffle
    // and this call, or the two would differ.
    int millisecond() const { return engine::clock().now().millisecond(); }

    engine::Scene scene;
    Registry registry;
    engine::Camera* camera = nullptr;
    Shuffler* shuffler = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* transition = nullptr;
    engine::SpriteRenderer* plain = nullptr;
    // Declared last so that it is destroyed first, while the scene it refers to still exists.
    std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST_F(PictureChoice, ACoveredLevelIsSeededFromTheTableAndAnUncoveredOneFromTheClock) {
    struct Case {
        int level;
        bool covered;
    };
    // Levels 0 and 9 are the two ends of the row and both belong to it; 12 and -1 lie on either
    // side.
    for (const Case c : {Case{7, true}, Case{0, true}, Case{9, true}, Case{12, false}, Case{-1, false}}) {
        for (int run = 0; run < 3; ++run) {
            backend->clock().advance(0.137);  // another millisecond every run
            // A covered level must ignore the clock, so its expected option stays the same over
            // the three runs, while an uncovered one follows the new millisecond among all five
            // options.
            const int32_t expected = c.covered ? drawn(c.level + 100, 2, 4) : drawn(millisecond(), 0, 4);
            // Replaces the state that drawn left behind, so the shuffler gets no help from the
            // seed just used for the expected value.
            engine::random::init_state(99);
            shuffler->shuffle_game_background_change(GameMode{}, c.level);
            EXPECT_EQ(slot()._last_chosen_option, expected) << "level " << c.level << " run " << run;
            EXPECT_EQ(sprite->sprite(), slot()._options[static_cast<size_t>(expected)]._sprite);
            EXPECT_TRUE(sprite->enabled());
        }
    }
    // The block is the game mode's.
    shuffler->shuffle_game_background_change(static_cast<GameMode>(1), 0);
    EXPECT_EQ(slot()._last_chosen_option, 0);
}

// The shuffle seeds the shared generator and takes one number for the choice. The next value must
// therefore equal the one that follows the same seed, 7 + 100, and one draw made by hand.
TEST_F(PictureChoice, LaterDrawsContinueFromTheChoicesSeed) {
    shuffler->shuffle_game_background_change(GameMode{}, 7);
    const float next = engine::random::value();
    drawn(107, 2, 4);
    EXPECT_EQ(next, engine::random::value());
}

TEST_F(PictureChoice, TheSpriteTakesTheOptionsPlacementScaledToTheCamera) {
    camera->set_orthographic_size(10.0f);
    shuffler->shuffle_game_background_change(GameMode{}, 7);
    // The adjustment grows in a straight line with the camera's size: 0.313 + 0.857339 = 1.170339
    // for a size of 10.
    const float a = 0.313f + 10.0f * 0.0857339f;
    EXPECT_NEAR(Shuffler::_size_adjustment, 1.170339f, 1e-5f);
    EXPECT_TRUE(engine::log::captured_contains("adjust_size_according_to_camera_size, _size_adjustment: 1.17"));
    const engine::Transform& t = sprite->transform();
    // The authored scale of 2 becomes about 2.3407. The depth is scaled in the same way.
    EXPECT_NEAR(t.local_scale().x, 2.0f * a, 1e-5f);
    EXPECT_NEAR(t.local_scale().z, 1.0f * a, 1e-5f);
    EXPECT_NEAR(t.local_euler_angles().z, 15.0f, 1e-3f);
    EXPECT_EQ(t.local_position(), (engine::Vector3{1.0f, 2.0f, 3.0f})) << "not scrollable: the authored position";

    // Scrollable: the shift drawn within its range, the whole shifted position times a².
    for (auto& option : slot()._options) {
        option._scrollable._is_scrollable = true;
        // A range with equal ends makes the random shift predictable. Here x becomes 1 + 0.5 = 1.5
        // and z becomes 3 - 1 = 2, while y has no range and stays at 2.
        option._scrollable._x = {true, 0.5f, 0.5f};
        option._scrollable._z = {true, -1.0f, -1.0f};
    }
    shuffler->shuffle_game_background_change(GameMode{}, 7);
    // The square of 1.170339 is about 1.3697, so x ends near 2.0545. The shift is added before the
    // scaling, not after it.
    EXPECT_NEAR(t.local_position().x, 1.5f * a * a, 1e-4f);
    EXPECT_NEAR(t.local_position().y, 2.0f * a * a, 1e-4f) << "about 1.3697 times the position";
    EXPECT_NEAR(t.local_position().z, 2.0f * a * a, 1e-4f);
}

TEST_F(PictureChoice, ExtensionsTakeTheFirstColourAndHideWithTheirPicture) {
    const engine::Color ground{0.1f, 0.2f, 0.3f, 1.0f};
    // Two colours are given so that the check can tell that the first one, ground, is used and not
    // the white one.
    for (auto& option : slot()._options) option._extension_color = {{{0, 1, 0}, ground}, {{0, 1, 0}, engine::Color::white()}};
    slot()._options[4]._extension_color.clear();
    // Equal lowest and highest options take chance out of the choice: level 0 always gives option
    // 1, which has colours, and level 1 gives option 4, whose colours were just removed.
    slot()._master_seeds._seed_memory_blocks[0]._seeds_memory = {{0, 0, 0, 1, 1}, {1, 1, 0, 4, 4}};

    shuffler->shuffle_game_background_change(GameMode{}, 0);
    EXPECT_TRUE(transition->enabled() && plain->enabled());
    EXPECT_EQ(transition->color(), ground);
    EXPECT_EQ(plain->color(), ground);

    shuffler->graphic_to_options_game_background_show(false);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(transition->enabled() || plain->enabled()) << "no plain block left on screen without its picture";
    // Showing the picture again has to bring back the extensions too, without a new shuffle.
    shuffler->graphic_to_options_game_background_show(true);
    EXPECT_TRUE(transition->enabled() && plain->enabled());

    shuffler->shuffle_game_background_change(GameMode{}, 1);
    EXPECT_FALSE(transition->enabled() || plain->enabled()) << "an option without a colour has no extension";
}

TEST_F(PictureChoice, ASlotWithoutOptionsChangesNothing) {
    Shuffler::GraphicToOptions& empty = shuffler->_graphic_to_options_help_character;
    // A marker value: the slot has no options, so shuffle_help must leave it as it is.
    empty._last_chosen_option = 3;
    engine::random::init_state(5);
    const float expected = engine::random::value();
    // Goes back to the same starting point after reading the expected value. Any seeding or draw
    // inside shuffle_help would then change the value read at the end.
    engine::random::init_state(5);
    shuffler->shuffle_help();
    EXPECT_EQ(empty._last_chosen_option, 3);
    EXPECT_EQ(engine::random::value(), expected) << "the generator was not re-seeded";
}

// Both slots are seeded from the clock within one call and have five options each, so the same
// seed leads to the same index. Lists of different lengths could give different ones.
TEST_F(PictureChoice, TwoSlotsInTheSameMillisecondGetTheSameIndex) {
    Shuffler::GraphicToOptions& background = shuffler->_graphic_to_options_commercial_background;
    Shuffler::GraphicToOptions& character = shuffler->_graphic_to_options_commercial_character;
    background._options = slot()._options;
    character._options = slot()._options;
    for (int run = 0; run < 5; ++run) {
        // Moves on by about 37 ms, so that each run starts from another seed.
        backend->clock().advance(0.0371);
        shuffler->shuffle_before_ads();
        EXPECT_EQ(background._last_chosen_option, character._last_chosen_option);
        EXPECT_EQ(background._last_chosen_option, drawn(millisecond(), 0, 4));
    }
}

TEST_F(PictureChoice, AnImageTakesTheSpriteScaleTurnAndAnchoredPosition) {
    engine::SceneObject& image_object = scene.create_object("Image");
    auto& rect = engine::rect_of(image_object);
    auto& image = image_object.add_component<engine::Image>();
    Shuffler::GraphicToOptions& character = shuffler->_graphic_to_options_commercial_character;
    character._options = slot()._options;
    for (auto& option : character._options) {
        option._scrollable._is_scrollable = true;
        option._scrollable._y = {true, 10.0f, 10.0f};
    }
    // Both parts are switched on so that the test can show which one is used; the sprite renderer
    // has to keep the picture it had before.
    character._graphic_image = {true, &image, &rect, {}};
    character._graphic_sprite_renderer = {true, sprite, &sprite->transform(), {}};
    const engine::SpriteRef before = sprite->sprite();
    shuffler->shuffle_before_ads();
    // Read after the shuffle, because the adjustment is a static member that the shuffle brings up
    // to date for the current camera.
    const float a2 = Shuffler::_size_adjustment * Shuffler::_size_adjustment;
    EXPECT_EQ(image.sprite(), character._options[static_cast<size_t>(character._last_chosen_option)]._sprite);
    EXPECT_EQ(image.transform().local_scale(), (engine::Vector3{2.0f, 2.0f, 1.0f})) << "an image is not adjusted";
    EXPECT_NEAR(image.transform().local_euler_angles().z, 15.0f, 1e-3f);
    // The position is adjusted although the scale is not: x is 1 × 1.3697, and y is (2 + 10) ×
    // 1.3697, about 16.44.
    EXPECT_NEAR(rect.anchored_position().x, 1.0f * a2, 1e-4f);
    EXPECT_NEAR(rect.anchored_position().y, 12.0f * a2, 1e-4f);
    EXPECT_EQ(sprite->sprite(), before) << "the image part wins over the sprite part";
}

TEST_F(PictureChoice, AMissingSeedBlockOrAnOptionRangeBeyondTheOptionsIsLoggedAndKeptInside) {
    engine::log::clear_capture();
    // The fixture has blocks for modes 0 and 1 only. For mode 4 the shuffler logs an error and
    // draws by the clock from all five options, as for an uncovered level.
    shuffler->shuffle_game_background_change(static_cast<GameMode>(4), 0);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "no seed block 4"));
    EXPECT_EQ(slot()._last_chosen_option, drawn(millisecond(), 0, 4));

    // The options end at index 4, so the range 3 to 12 is cut to 3 to 4. The seed still comes from
    // the row: level 2 + 100 = 102.
    slot()._master_seeds._seed_memory_blocks[0]._seeds_memory = {{0, 9, 100, 3, 12}};
    shuffler->shuffle_game_background_change(GameMode{}, 2);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "options 3 to 12 outside the 5 options"));
    EXPECT_EQ(slot()._last_chosen_option, drawn(102, 3, 4));
}

// The game's own table: every row inside the options, every game mode a block, a covered level the
// same picture at any time and an uncovered one as the clock draws it.
TEST(GamePictureOptions, TheTableCoversEveryModeWithinItsOptions) {
    engine::Scene scene;
    Registry registry;
    auto& camera = scene.create_object("Camera").add_component<engine::Camera>();
    camera.set_orthographic_size(12.0f);
    registry._main_camera = &camera;
    auto& shuffler = scene.create_object("Shuffler").add_component<Shuffler>();
    shuffler._components = &registry;
    // Fills the slots before the scene starts, in place of the options that the fixture above
    // writes by hand.
    build_picture_options(scene, shuffler, {});
    scene.start();
    engine::HeadlessBackend backend(scene);

    const Shuffler::GraphicToOptions& game = shuffler._graphic_to_options_game_background;
    ASSERT_GE(game._options.size(), 3u);
    for (const auto& option : game._options) {
        ASSERT_NE(option._sprite, nullptr);
        EXPECT_FALSE(option._extension_color.empty());
    }
    ASSERT_EQ(game._master_seeds._seed_memory_blocks.size(), 5u);
    for (const auto& block : game._master_seeds._seed_memory_blocks)
        for (const auto& row : block._seeds_memory) {
            // Together these three checks keep a row's range in order and inside the options, so
            // the shuffler never has to cut it short.
            EXPECT_LE(0, row._options_min);
            EXPECT_LE(row._options_min, row._options_max);
            EXPECT_LT(row._options_max, static_cast<int32_t>(game._options.size()));
        }
    EXPECT_EQ(shuffler._graphic_to_options_commercial_background._options.size(), 2u);
    EXPECT_EQ(shuffler._graphic_to_options_commercial_character._options.size(), 2u);

    // Leaves only what the shuffles below log, so that an error such as a missing seed block is
    // noticed at the end.
    engine::log::clear_capture();
    for (int mode = 0; mode < 5; ++mode) {
        shuffler.shuffle_game_background_change(static_cast<GameMode>(mode), 0);
        const int first = game._last_chosen_option;
        // Moves the clock's millisecond, so a level 0 that was seeded from the clock would be
        // likely to change its picture.
        backend.clock().advance(0.4321);
        shuffler.shuffle_game_background_change(static_cast<GameMode>(mode), 0);
        EXPECT_EQ(game._last_chosen_option, first) << "mode " << mode;
        shuffler.shuffle_game_background_change(static_cast<GameMode>(mode), 49);
        // Level 49 has to stay outside every mode's rows for this to hold. The range 0 to 3 stands
        // for four options and must follow if the table gains or loses one.
        EXPECT_EQ(game._last_chosen_option, drawn(engine::clock().now().millisecond(), 0, 3)) << "mode " << mode;
    }
    EXPECT_FALSE(engine::log::captured_contains(engine::log::Level::error, ""));
}

}  // namespace
