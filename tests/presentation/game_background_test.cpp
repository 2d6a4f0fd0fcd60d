// The scrolling background compositions: tint and step period by distance, the first segment and the
// steady scroll, scaling to the camera and back, the controller's one live composition, the game's
// own compositions, and the two background pieces nothing in the game calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "presentation/background_compositions.hpp"
#include "presentation/background_controllers.hpp"
#include "presentation/game_background_animation.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/presentation_registry.hpp"
#include "tests/support/presentation_registry_stub.hpp"

namespace {

using LayerType = GameBackgroundAnimation::LayerType;
constexpr float W = GameBackgroundAnimation::image_width;

using Registry = test_support::PresentationRegistryStub;

// Local x positions of the pictures under a layer, left to right. A destroyed picture stays among
// the children until its frame ends, so those waiting to go are left out; otherwise a replacement
// would briefly count as a third picture.
std::vector<float> xs_of(const engine::SceneObject& holder) {
    std::vector<float> xs;
    for (const engine::SceneObject* c : holder.children())
        if (!c->is_destroy_pending()) xs.push_back(c->transform().local_position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Shares one scene, camera and picture template among the tests. A test builds its compositions,
// calls start_backend and then steps time. The holder field is overwritten by each call of
// composition, so a test with several layers must copy it after each call.
class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override {
        camera = &scene.create_object("Camera").add_component<engine::Camera>();
        // Half the view's height in units, so the view is 20 units high. Layers keep their own
        // scale at this size; a size of 15 enlarges them by 15 / 10 = 1.5.
        camera->set_orthographic_size(10.0f);
        registry._main_camera = camera;
        picture = &scene.create_template("Picture");
        picture->add_component<engine::SpriteRenderer>();
    }
    // A composition of one layer, not a template: started by hand.
    GameBackgroundAnimation& composition(LayerType type, float distance, float margin, bool with_template = true) {
        engine::SceneObject& root = scene.create_object("Composition");
        auto& animation = root.add_component<GameBackgroundAnimation>();
        animation._components = &registry;
        holder = &scene.create_object("Layer", &root);
        // The axes hold different values so that a test can tell scaled x and y from a z position
        // that must stay as it was.
        holder->transform().set_local_position({1.0f, -2.0f, 3.0f});
        holder->transform().set_local_scale({1.0f, 2.0f, 1.0f});
        // Without a template the layer has nothing to tile, and a test can check that it is only
        // scaled.
        animation._animated_layers.push_back({type, holder, with_template ? picture : nullptr, distance, margin});
        return animation;
    }
    // Starts the scene, then drives it with frames of a fixed length in seconds, so that a given
    // stretch of time is the same number of frames in every run.
    void start_backend(double step) {
        scene.start();
        engine::HeadlessBackend::Options options;
        options.frame_step_seconds = step;
        backend = std::make_unique<engine::HeadlessBackend>(scene, options);
    }

    // Members are destroyed in reverse order, so the back end, which was built on the scene, goes
    // before it.
    engine::Scene scene;
    Registry registry;
    engine::Camera* camera = nullptr;
    engine::SceneObject* picture = nullptr;
    engine::SceneObject* holder = nullptr;
    std::unique_ptr<engine::HeadlessBackend> backend;
};

TEST(BackgroundScroll, ALandscapeScrollsOneWidthPerPeriodAfterItsFirstSegment) {
    // Nearer layers are more saturated, darker and faster.
    struct Case {
        // In the three cases saturation is 0.5 * (1 - distance) and value is 0.7 + 0.3 * distance,
        // which at 0.5 gives 0.25 and 0.85. The period does not follow a straight line: at 0.5 it
        // is 400 s, not the 600 s midway between 200 and 1000.
        float distance, saturation, value;
        double seconds;
    };
    const float m = 2.0f;
    for (const Case c : {Case{0.0f, 0.5f, 0.7f, 200}, Case{0.5f, 0.25f, 0.85f, 400}, Case{1.0f, 0.0f, 1.0f, 1000}}) {
        SCOPED_TRACE(c.distance);
        engine::Scene scene;
        Registry registry;
        registry._main_camera = &scene.create_object("Camera").add_component<engine::Camera>();
        registry._main_camera->set_orthographic_size(10.0f);
        engine::SceneObject& picture = scene.create_template("Picture");
        picture.add_component<engine::SpriteRenderer>();
        engine::SceneObject& root = scene.create_object("Composition");
        auto& layer = root.add_component<GameBackgroundAnimation>();
        layer._components = &registry;
        engine::SceneObject& holder = scene.create_object("Layer", &root);
        layer._animated_layers.push_back({LayerType::landscape, &holder, &picture, c.distance, m});
        scene.start();
        engine::HeadlessBackend::Options options;
        options.frame_step_seconds = 0.25;
        engine::HeadlessBackend backend(scene, options);

        engine::random::init_state(11);
        // A copy of the freshly seeded generator foretells the draws without using them up. The
        // order is part of the check: the hue is drawn first, then the start offset between -m and
        // 0. Another draw before or between them would change both expected results.
        engine::Xorshift128 copy = engine::random::global();
        const float hue = copy.value();
        const float start = copy.range(-m, 0.0f);
        layer.animation_start();
        auto xs = xs_of(holder);
        ASSERT_EQ(xs.size(), 2u);
        EXPECT_FLOAT_EQ(xs[0], start);
        EXPECT_FLOAT_EQ(xs[1], start + W);
        // Both pictures must carry the same tint, or the seam between them would show.
        for (const engine::SceneObject* p : holder.children())
            EXPECT_EQ(p->get_component<engine::SpriteRenderer>()->color(), engine::Color::hsv_to_rgb(hue, c.saturation, c.value));

        // At each step's end the pair sits at (m - W, m); halfway, half a width further on.
        double now = 0.0;
        // With m = 2 and a 200 s period, the pair is at (-18.48, 2) at 200 s, at (-8.24, 12.24) at
        // 300 s and back at (-18.48, 2) at 600 s. The first segment also lasts a whole period but
        // covers only the way from the start offset to m, so it is slower than the later ones.
        // Times are counted from the start, hence the subtraction of now.
        for (const auto& [at, shift] : std::vector<std::pair<double, float>>{{c.seconds, 0.0f}, {1.5 * c.seconds, 0.5f * W}, {3 * c.seconds, 0.0f}}) {
            backend.step_seconds(at - now);
            now = at;
            SCOPED_TRACE(at);
            xs = xs_of(holder);
            ASSERT_EQ(xs.size(), 2u);
            EXPECT_NEAR(xs[0], m - W + shift, 1e-3f);
            EXPECT_NEAR(xs[1], m + shift, 1e-3f);
        }
        backend.step_frames(1);  // the replaced picture is gone at the end of its frame
        EXPECT_EQ(holder.child_count(), 2u);
        // The set follows the live pictures: a replaced one must leave it, or it would grow with
        // every period.
        EXPECT_EQ(layer.generated_templates_set.size(), 2u);
    }
}

// Slow scrolls move their copies by whole screen pixels, both copies in the same frame, every layer
// on the same ticks: the seams never open, and the picture changes at most five times a second.
TEST_F(Backgrounds, LayersMoveByWholePixelsTogetherAtMostFiveTimesASecond) {
    GameBackgroundAnimation& animation = composition(LayerType::landscape, 0.0f, 1.0f);
    // Both layers belong to one composition, so a single animation_start sets them off together,
    // and they can be held to the same ticks.
    engine::SceneObject* near = holder;
    engine::SceneObject& far = scene.create_object("Far", &animation.object());
    animation._animated_layers.push_back({LayerType::landscape, &far, picture, 1.0f, 1.0f});
    animation.animation_start();
    start_backend(1.0 / 60.0);
    // At 1000 s the near layer ends its fifth period and the far layer its first. Neither wraps
    // during the ten seconds measured next, so the difference of two left positions is the
    // distance moved.
    backend->step_seconds(1000.0);  // past the first, shorter segments
    const uint64_t drawn_before = backend->frames_drawn();
    const float near_start = xs_of(*near)[0], far_start = xs_of(far)[0];
    for (int frame = 0; frame < 600; ++frame) {
        backend->step_frame();
        for (engine::SceneObject* layer : {near, &far}) {
            const auto xs = xs_of(*layer);
            ASSERT_EQ(xs.size(), 2u);
            // Checked after every frame: if one copy moved a frame before the other, the gap would
            // be off by at least a pixel, about 0.0104, far beyond the tolerance.
            ASSERT_NEAR(xs[1] - xs[0], W, 1e-4f) << "frame " << frame;
        }
    }
    // Ten seconds at 20.48 units in 200 s and in 1000 s, on a screen 1920 pixels high for the view's
    // 20 units: whole pixels of 1/96, each shown up to a pixel and a fifth of a second late.
    const float pixel = 20.0f / 1920.0f;
    // In ten seconds the near layer should cover 1.024 units, about 98.3 pixels, and the far one
    // 0.2048 units, about 19.7 pixels.
    for (const auto& [moved, speed] : {std::pair{xs_of(*near)[0] - near_start, W / 200},
                                       std::pair{xs_of(far)[0] - far_start, W / 1000}}) {
        EXPECT_NEAR(moved, 10 * speed, pixel + speed / 5);
        // Half a pixel is added before the remainder is taken so that rounding cannot wrap it. A
        // move a hair short of 98 pixels would otherwise leave almost a whole pixel instead of
        // almost nothing.
        EXPECT_NEAR(std::fmod(moved + pixel / 2, pixel), pixel / 2, 1e-4f) << "a whole number of pixels";
    }
    const uint64_t drawn = backend->frames_drawn() - drawn_before;
    // Five ticks a second for ten seconds make 50 redraws, and one more may fall on the edge of
    // the stretch. The near layer moves almost two pixels a tick, so every tick should change the
    // picture; hence the lower bound.
    EXPECT_LE(drawn, 51u) << "of 600 frames";
    EXPECT_GE(drawn, 45u);
    // Each moving copy waits on one frame at a time, however many frames it ran through.
    EXPECT_LE(engine::redraw::waiting_frames(), 4u);
}

TEST_F(Backgrounds, LayersFollowTheCameraAndStopPutsThemBack) {
    GameBackgroundAnimation& landscape = composition(LayerType::landscape, 0.5f, 1.0f);
    engine::SceneObject* landscape_holder = holder;
    GameBackgroundAnimation& moon = composition(LayerType::sky_moon, 0.5f, 1.0f);
    engine::SceneObject* moon_holder = holder;
    GameBackgroundAnimation& bare = composition(LayerType::sky_stars, 0.5f, 1.0f, false);
    engine::SceneObject* bare_holder = holder;
    start_backend(1.0 / 60.0);
    // The camera changes before the layers start, since the scale is read from it at the start: 15
    // / 10 = 1.5.
    camera->set_orthographic_size(15.0f);
    for (GameBackgroundAnimation* a : {&landscape, &moon, &bare}) a->animation_start();
    for (engine::SceneObject* h : {landscape_holder, moon_holder, bare_holder}) {
        // Scale (1, 2, 1) becomes (1.5, 3, 1.5) on all axes, but only x and y of the position are
        // multiplied, so the layer keeps its depth.
        EXPECT_EQ(h->transform().local_scale(), (engine::Vector3{1.5f, 3.0f, 1.5f}));
        EXPECT_EQ(h->transform().local_position(), (engine::Vector3{1.5f, -3.0f, 3.0f})) << "z unchanged";
    }
    EXPECT_EQ(landscape_holder->child_count(), 2u);
    EXPECT_EQ(moon_holder->child_count(), 0u) << "a moon neither scrolls nor takes the tint";
    EXPECT_EQ(bare_holder->child_count(), 0u) << "a layer without a picture to tile stays as it is";

    landscape.animation_stop();
    // The pictures are removed at the end of a frame, so one frame must pass before the children
    // are counted.
    backend->step_frames(1);
    EXPECT_EQ(landscape_holder->child_count(), 0u);
    EXPECT_TRUE(landscape.generated_templates_set.empty());
    EXPECT_EQ(landscape_holder->transform().local_scale(), (engine::Vector3{1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(landscape_holder->transform().local_position(), (engine::Vector3{1.0f, -2.0f, 3.0f}));
    // Longer than the 400 s period of this distance, so a scroll that had survived the stop would
    // have put a new picture here by now.
    backend->step_seconds(500.0);
    EXPECT_EQ(landscape_holder->child_count(), 0u) << "the scroll ended with its pictures";
}

TEST_F(Backgrounds, TheControllerKeepsOneCompositionAlive) {
    engine::SceneObject& root = scene.create_template("Composition");
    auto& animation = root.add_component<GameBackgroundAnimation>();
    engine::SceneObject& layer = scene.create_object("Layer", &root);
    // The layer refers to an object inside the template. A copy must point to its own layer
    // instead, or its pictures would be put under the template; the checks on both layers below
    // tell the two apart.
    animation._animated_layers.push_back({LayerType::landscape, &layer, picture, 0.0f, 1.0f});
    engine::SceneObject& holder_object = scene.create_object("Holder");
    auto& controller = scene.create_object("Controller").add_component<GameBackgroundAnimationController>();
    controller._components = &registry;
    controller._animation_holder = &holder_object;
    start_backend(1.0 / 60.0);

    controller.animation_start();  // no templates: nothing to show
    EXPECT_EQ(holder_object.child_count(), 0u);
    // The same template twice, so the checks hold whichever index is picked.
    controller._animations_templates = {&root, &root};
    controller.animation_start();
    controller.animation_start();
    ASSERT_EQ(holder_object.child_count(), 1u) << "a start while one is live changes nothing";
    EXPECT_GE(controller._animation_index, 0);
    engine::SceneObject* live = controller._animation_current_game_object;
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->find_child("Layer")->child_count(), 2u) << "the copy scrolls its own layer";
    EXPECT_EQ(layer.child_count(), 0u) << "the template is untouched";
    // The template was given no components here, so the copy can only have them from the
    // controller.
    EXPECT_EQ(controller._animation_current_control->_components, &registry);

    controller.animation_stop();
    backend->step_frames(1);
    EXPECT_EQ(holder_object.child_count(), 0u);
    EXPECT_EQ(controller._animation_current_control, nullptr);
    // A second stop with nothing live must do no harm and must leave the controller able to start
    // again.
    controller.animation_stop();
    controller.animation_start();
    EXPECT_EQ(holder_object.child_count(), 1u);
}

// The game's compositions: every layer type used, the tiled pictures one image width wide, the sky
// over the whole view, every picture loaded.
TEST(GameCompositions, TheAuthoredCompositionsTileAndCoverTheView) {
    engine::log::clear_capture();
    engine::Scene scene;
    const auto templates = build_background_compositions(scene);
    ASSERT_GE(templates.size(), 2u);
    std::set<LayerType> types;
    for (const engine::SceneObject* t : templates) {
        const auto* animation = t->get_component<GameBackgroundAnimation>();
        ASSERT_NE(animation, nullptr);
        int scrolling = 0;
        for (const auto& layer : animation->_animated_layers) {
            types.insert(layer._layer_type);
            ASSERT_NE(layer._layer_holder, nullptr);
            EXPECT_TRUE(layer._layer_holder->is_child_of(*t));
            // Layers without a template do not scroll, so the rules for tiling do not apply to
            // them.
            if (!layer._template) continue;
            ++scrolling;
            const auto* renderer = layer._template->get_component<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            ASSERT_NE(renderer->sprite(), nullptr);
            // Copies stand exactly W apart: a narrower picture would leave a gap and a wider one
            // would overlap its neighbour. The limit on the margin is 10.24 - 5.625 = 4.615. Moved
            // right by that much, a centred picture has its left edge at -5.625, just at the edge
            // of a view 11.25 wide.
            EXPECT_NEAR(renderer->sprite()->world_size().x, W, 1e-4f) << layer._template->name();
            // The first segment never shows an edge: the pair covers the view while moving.
            EXPECT_LE(layer._safe_absolute_x, W / 2 - 11.25f / 2);
        }
        EXPECT_GE(scrolling, 2);
        // The sky must be the first layer and hold a child named Picture. It does not tile, so
        // that one picture has to cover the view of 11.25 by 20 units by its own size times its
        // scale.
        const auto* sky = animation->_animated_layers.front()._layer_holder->find_child("Picture");
        ASSERT_NE(sky, nullptr);
        const auto size = sky->get_component<engine::SpriteRenderer>()->sprite()->world_size();
        EXPECT_GE(size.x * sky->transform().local_scale().x, 11.25f);
        EXPECT_GE(size.y * sky->transform().local_scale().y, 20.0f);
    }
    // The types are gathered over all the compositions together, so a single one need not use all
    // six.
    EXPECT_EQ(types.size(), 6u) << "sky, top gradient, stars, sun, moon and landscape";
    EXPECT_FALSE(engine::log::captured_contains(engine::log::Level::error, ""));
}

TEST_F(Backgrounds, TheThreeLayerScrollStartsByItselfAndTheControllerShowsOneBackground) {
    engine::SceneObject& object = scene.create_object("Background");
    auto& three = object.add_component<BackgroundAnimation>();
    engine::SceneObject* layers[] = {&scene.create_object("Top"), &scene.create_object("Middle"), &scene.create_object("Bottom")};
    three._layer_top = layers[0], three._layer_middle = layers[1], three._layer_bottom = layers[2];
    // One template serves the three layers, as each layer makes its own copies of it.
    three._template_top = three._template_middle = three._template_bottom = picture;
    // No animation_start is called: starting the scene is enough to set the layers scrolling.
    start_backend(1.0);
    for (engine::SceneObject* layer : layers) {
        const auto xs = xs_of(*layer);
        ASSERT_EQ(xs.size(), 2u);
        // The start offset is a whole number from -2400 to -1, and the second picture follows 2048
        // further right.
        EXPECT_EQ(xs[0], std::floor(xs[0]));
        EXPECT_GE(xs[0], -2400.0f);
        EXPECT_LE(xs[0], -1.0f);
        EXPECT_EQ(xs[1] - xs[0], 2048.0f);
    }
    backend->step_seconds(300.0);
    // The end of a segment is compared exactly: the left picture at 340 - 2048 = -1708 and the
    // right one at 340. The position is therefore set at the end, not left to the rounding of many
    // small steps.
    EXPECT_EQ(xs_of(*layers[2]), (std::vector<float>{340.0f - 2048.0f, 340.0f})) << "the bottom layer: 300 s";
    backend->step_seconds(60.0);
    EXPECT_EQ(xs_of(*layers[1]), (std::vector<float>{340.0f - 2048.0f, 340.0f})) << "the middle layer: 360 s";
    three.animation_stop();
    backend->step_frames(1);
    for (engine::SceneObject* layer : layers) EXPECT_EQ(layer->child_count(), 0u);

    BackgroundControllerFail controller;
    std::vector<engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& b = scene.create_object("Backdrop");
        renderers.push_back(&b.add_component<engine::SpriteRenderer>());
        // The last two numbers are the range from which the horizontal offset is drawn.
        controller._scrollable_backgrounds.push_back({&b.transform(), renderers.back(), -1.0f, 1.0f});
    }
    // Numbers beyond the list wrap around: 7 with three backgrounds gives 7 % 3 = 1.
    controller.change_background(7);
    EXPECT_EQ(controller._current_background_id, 1);
    EXPECT_TRUE(renderers[1]->enabled());
    EXPECT_FALSE(renderers[0]->enabled()) << "the one shown before is hidden";
    // Seeding with 7 and drawing once from the same range gives the offset that was applied. The
    // number asked for is thus the seed, not the wrapped index, and the same number gives the same
    // offset again.
    engine::random::init_state(7);
    EXPECT_EQ(renderers[1]->transform().local_position().x, engine::random::range(-1.0f, 1.0f));
    controller.show(false);
    EXPECT_FALSE(renderers[1]->enabled());
}

}  // namespace
