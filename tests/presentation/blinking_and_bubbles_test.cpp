// The blinking effects (alpha sawtooths each frame, saturation and tint bounces each fixed step) and
// the speech bubble's yellow flash, on the headless clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "presentation/effect_blinking.hpp"
#include "presentation/text_bubble_controller.hpp"

namespace {

// Holds one scene and the headless clock that drives it. A test first builds its objects, then
// calls start, and from there moves time by stepping frames, so the expected values follow from a
// counted number of steps.
class Blinking : public ::testing::Test {
protected:
    // Frames of 1/64 s: the sawtooth's 1/256 steps and the 0.02 s fixed step fall on exact values.
    void start(double step = 1.0 / 64.0) {
        scene.start();
        engine::HeadlessBackend::Options options;
        options.frame_step_seconds = step;
        backend = std::make_unique<engine::HeadlessBackend>(scene, options);
    }
    engine::SceneObject& object(const char* name) { return scene.create_object(name); }

    engine::Scene scene;
    // Declared after the scene, so it is destroyed first: members go in reverse order, and the
    // backend was built on that scene.
    std::unique_ptr<engine::HeadlessBackend> backend;
};

// A written minimum is held to 0..256 and the interval is 256 less the result: 100 leaves 156,
// while 300 becomes 256 and leaves 0.
TEST(AlphaSawtooth, TheMinimumIsClampedAndTheIntervalIsWhatIsLeft) {
    struct Case {
        float written, minimum, interval;
    };
    for (const Case c : {Case{-5, 0, 256}, Case{300, 256, 0}, Case{100, 100, 156}, Case{0, 0, 256}}) {
        AlphaSawtooth saw;
        saw.set_minimum_value(c.written);
        EXPECT_EQ(saw.minimum_value(), c.minimum) << c.written;
        EXPECT_EQ(saw._interval_range, c.interval) << c.written;
    }
    // With an interval of 0 there is nothing to wrap within, so 0.7 does not move by a step but
    // gives 256 / 256 = 1.
    AlphaSawtooth none;
    none.set_minimum_value(256);
    EXPECT_EQ(none.next_alpha(0.7f, 0.1f, true), 1.0f) << "no interval: the alpha rests at the minimum";
}

TEST_F(Blinking, TheSawtoothsRunEveryFrameOnTheirOwnObjects) {
    auto& sprite_object = object("Sprite");
    auto& sprite = sprite_object.add_component<engine::SpriteRenderer>();
    sprite.set_color({0.2f, 0.3f, 0.4f, 1.0f});
    auto& down = sprite_object.add_component<EffectBlinking>();
    auto& image_object = object("Image");
    engine::rect_of(image_object);
    auto& image = image_object.add_component<engine::Image>();
    image.set_color({1, 1, 1, 0});
    image_object.add_component<EffectBlinkingImage>();
    auto& text_object = object("Text");
    engine::rect_of(text_object);
    auto& text = text_object.add_component<engine::Text>();
    text.set_color({1, 1, 1, 0.25f});
    auto& up = text_object.add_component<EffectBlinkingText>();
    start();
    // Nothing in the test links effect and renderer: by the end of start each effect has found the
    // one on its own object.
    EXPECT_EQ(down._sprite_renderer, &sprite);
    EXPECT_EQ(up._text_component, &text);

    // 16 frames of 1/64 s are 0.25 s, or 64 of the 256 alpha steps. The text goes from 0.25 to
    // 0.5; the sprite ends at (64 + 128) / 256 = 0.75, since 384 wraps to 128.
    backend->step_frames(16);  // a quarter of the one-second period
    EXPECT_NEAR(image.color().a, 0.25f, 1e-4f) << "the image counts up from 0";
    EXPECT_NEAR(text.color().a, 0.5f, 1e-4f);
    // Counting down from 1 with a minimum of 64: 256 - 64 = 192, less a quarter period of 256.
    EXPECT_NEAR(sprite.color().a, (64.0f + std::fmod(192.0f + 256.0f - 64.0f, 256.0f)) / 256.0f, 1e-4f);
    EXPECT_EQ(sprite.color().r, 0.2f) << "only the alpha changes";
    // 16 + 48 frames make one whole second, so the image is back where it began; the 32 after that
    // bring it half a period on, to 0.5.
    backend->step_frames(48);
    EXPECT_NEAR(image.color().a, 0.0f, 1e-4f) << "one period later it wraps to the minimum";
    backend->step_frames(32);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-4f);
}

TEST_F(Blinking, TheSaturationBouncesBetweenItsMinimumAndTheColoursOwn) {
    auto& sprite_object = object("Item");
    auto& sprite = sprite_object.add_component<engine::SpriteRenderer>();
    auto& blink = sprite_object.add_component<EffectBlinkingColor>();
    blink._s_min = 0.25f;
    // A frame as long as the fixed step gives one bounce step per frame, so frames can be counted
    // as steps of 0.02.
    start(0.02);
    const engine::Color red = engine::Color::hsv_to_rgb(0.0f, 0.8f, 0.9f);
    blink.set_blinking_state(true, red);
    EXPECT_EQ(sprite.color(), red);
    EXPECT_NEAR(blink._s_max, 0.8f, 1e-5f);
    backend->step_frames(10);  // 0.2 s at 1 a second
    EXPECT_NEAR(blink._s, 0.6f, 1e-4f);
    // From 0.6 to 0.25 is 17.5 steps, so the 18th is cut off at the minimum and turns the sign; 12
    // x 0.02 = 0.24 then gives 0.49.
    backend->step_frames(30);  // down to 0.25 in 18 steps, then 12 back up
    EXPECT_NEAR(blink._s, 0.49f, 1e-4f);
    EXPECT_EQ(blink._s_sign, 1.0f);
    float h = 0, s = 0, v = 0;
    engine::Color::rgb_to_hsv(sprite.color(), h, s, v);
    EXPECT_NEAR(s, 0.49f, 1e-3f);

    blink.set_blinking_state(true, red);  // the same state and colour: nothing changes
    EXPECT_NEAR(blink._s, 0.49f, 1e-4f);
    const engine::Color blue = engine::Color::hsv_to_rgb(0.6f, 0.5f, 1.0f);
    blink.set_blinking_state(true, blue);
    EXPECT_NEAR(blink._s_max, 0.5f, 1e-4f) << "another colour restarts from its saturation";
    EXPECT_EQ(blink._s_sign, -1.0f);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    blink.set_blinking_state(false, grey);
    backend->step_frames(10);
    EXPECT_EQ(sprite.color(), grey) << "switched off, the sprite keeps the switch-off colour";
}

TEST_F(Blinking, TheTintStrengthBouncesThroughThePropertyBlock) {
    auto& sprite_object = object("Item");
    auto& sprite = sprite_object.add_component<engine::SpriteRenderer>();
    auto& blink = sprite_object.add_component<EffectItemBlinkingColor>();
    blink._effect_strength_normalized_min = 0.15f;
    blink._effect_strength_normalized_max = 0.7f;
    start(0.02);
    // A block without the property would give clear here, so a strength of 0.7 shows that the tint
    // was written. The strength travels in the tint's alpha, in place of the alpha of the colour
    // passed in.
    auto tint = [&] {
        engine::Material block;
        sprite.get_property_block(block);
        return block.get_color("_Tint", engine::Color::clear());
    };
    blink.set_blinking_state(true, {1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(tint(), (engine::Color{1.0f, 0.5f, 0.0f, 0.7f})) << "switched on at the maximum";
    // 0.7 - 0.15 = 0.55 is 27.5 steps of 0.02, so the 28th stops at 0.15, and 12 more reach 0.15 +
    // 0.24 = 0.39.
    backend->step_frames(40);  // 28 steps down to the minimum, then 12 back up
    EXPECT_NEAR(tint().a, 0.39f, 1e-4f);
    EXPECT_EQ(tint().r, 1.0f);
    blink.set_blinking_state(false, {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(tint(), (engine::Color{0.0f, 1.0f, 0.0f, 0.0f}));
    backend->step_frames(10);
    EXPECT_EQ(tint().a, 0.0f);
}

TEST_F(Blinking, ABubbleFlashesYellowAndFadesToWhite) {
    auto& bubble_object = object("Bubble");
    auto& picture = bubble_object.add_component<engine::SpriteRenderer>();
    auto& text = object("Text").add_component<engine::TextRenderer>();
    auto& bubble = bubble_object.add_component<TextBubbleController>();
    bubble._sprite_renderer = &picture;
    bubble._text_component = &text;
    start(0.01);
    bubble.text_update("Slide the 3 up");
    EXPECT_EQ(text.text(), "Slide the 3 up");
    EXPECT_EQ(picture.color(), TextBubbleController::flash_color);
    EXPECT_FALSE(bubble._is_color_update_done);
    backend->step_seconds(0.7);
    EXPECT_NEAR(picture.color().b, 0.0157f + 0.49f, 2e-3f) << "blue rises 0.7 a second";
    bubble.text_update("Again");  // a new line during the fade starts it over
    EXPECT_EQ(picture.color(), TextBubbleController::flash_color);
    // Blue starts again at 0.0157: after 1.35 s it is near 0.96, still short of 1; at 1.45 s the
    // (1 - 0.0157) / 0.7 = 1.406 s of the fade are over.
    backend->step_seconds(1.35);
    EXPECT_FALSE(bubble._is_color_update_done) << "about 1.41 s from yellow";
    backend->step_seconds(0.1);
    EXPECT_TRUE(bubble._is_color_update_done);
    EXPECT_EQ(picture.color(), engine::Color::white());

    // This one sits on no object and gets no start call; writing its text needs just the text
    // component.
    TextBubbleCustomController custom;
    custom._text_component = &text;
    custom.text_update("Great");
    EXPECT_EQ(text.text(), "Great");
}

}  // namespace
