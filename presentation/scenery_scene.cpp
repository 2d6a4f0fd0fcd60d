/*
 * Creates the scenery's objects once and wires them into the components passed in.
 * build_scenery_scene runs the builders in turn: effects, light, backgrounds, picture options,
 * hand and bubbles. A null input skips its own wiring, while the effects, light and bubbles are
 * made regardless and returned in SceneryParts. The helpers hand back references to components
 * owned by scene objects, so the stored pointers are good only as long as those objects live.
 */
#include "presentation/scenery_scene.hpp"

#include "board/board_objects_control.hpp"
#include "engine/light.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/background_compositions.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/picture_options.hpp"
#include "presentation/scenery_pictures.hpp"
#include "presentation/text_bubble_controller.hpp"
#include "presentation/vfx.hpp"

namespace {

using engine::Color;
using engine::ParticleEmitter;

// Sets what the three effects share; the caller fills in the motion, sizes and colours. The
// picture name is completed to, for example, pictures/scenery/particles/spark.png.
ParticleEmitter& effect_template(engine::Scene& scene, const char* name, const char* picture) {
    auto& emitter = scene.create_template(name).add_component<ParticleEmitter>();
    emitter._texture = engine::load_texture(std::string("pictures/scenery/particles/") + picture + ".png");
    emitter._sorting_order = scenery::particles;
    emitter._destroy_on_end = true;
    return emitter;
}

// Short and small: the board stays readable through every effect.
VFX& build_effects(engine::Scene& scene) {
    // A spark's own speed carries it at most 5.5 x 0.45, about 2.5 units, before it is gone.
    ParticleEmitter& spark = effect_template(scene, "EffectExplosion", "spark");
    spark._burst_count = 14;
    spark._lifetime_min = 0.25f, spark._lifetime_max = 0.45f;
    spark._speed_min = 2.5f, spark._speed_max = 5.5f;
    spark._gravity = {0, -6.0f, 0};
    spark._size_start = 0.38f, spark._size_end = 0.06f;
    spark._start_color = Color{1.0f, 0.87f, 0.58f, 0.9f};

    ParticleEmitter& smoke = effect_template(scene, "EffectSmoke", "puff");
    smoke._burst_count = 5;
    smoke._lifetime_min = 0.5f, smoke._lifetime_max = 0.8f;
    smoke._speed_min = 0.4f, smoke._speed_max = 1.0f;
    // Positive, unlike the other two effects: the smoke drifts up while it grows from 0.6 to 1.3.
    // Its low alpha of 0.28 lets the tiles show through.
    smoke._gravity = {0, 0.6f, 0};
    smoke._size_start = 0.6f, smoke._size_end = 1.3f;
    smoke._start_color = Color{0.86f, 0.86f, 0.92f, 0.28f};

    ParticleEmitter& confetti = effect_template(scene, "EffectConfetti", "confetti");
    // The largest and longest effect, with 70 pieces for up to 2.6 seconds, thrown over a wide
    // spread and falling back under the strongest gravity of the three.
    confetti._burst_count = 70;
    confetti._lifetime_min = 1.8f, confetti._lifetime_max = 2.6f;
    confetti._speed_min = 5.0f, confetti._speed_max = 11.0f;
    confetti._spread_degrees = 100.0f;
    confetti._gravity = {0, -9.0f, 0};
    confetti._size_start = 0.34f, confetti._size_end = 0.26f;
    confetti._spin_min = -540.0f, confetti._spin_max = 540.0f;
    confetti._random_start_angle = true;
    confetti._start_colors = {{0.98f, 0.90f, 0.72f}, {0.96f, 0.74f, 0.30f}, {0.35f, 0.78f, 0.72f},
                              {0.94f, 0.50f, 0.45f}, {0.55f, 0.72f, 0.96f}, {0.76f, 0.62f, 0.92f}};

    auto& vfx = scene.create_object("VFX").add_component<VFX>();
    // The table points at the template objects themselves, so they have to outlive this component.
    vfx._external_effects_data = {
        {VFX::VFXExternal::Explosion, &spark.object(), false, {}},
        {VFX::VFXExternal::Smoke, &smoke.object(), false, {}},
        {VFX::VFXExternal::Confetti, &confetti.object(), false, {}},
    };
    return vfx;
}

// Works for a controller type that has _text_component and _sprite_renderer members; both are
// linked here, after the text and picture exist.
template <typename Bubble>
Bubble& build_bubble(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& object = scene.create_object(name, &parent);
    // Switched off before its components are added, so an empty bubble does not show; nothing in
    // this builder switches it on.
    object.set_active(false);
    auto& picture = object.add_component<engine::SpriteRenderer>();
    picture.set_sprite(scenery::sprite("bubble", 128));
    picture.set_sorting_order(scenery::bubble);
    engine::SceneObject& text_object = scene.create_object("Text", &object);
    // Slightly above the bubble's centre, which is the picture's default pivot.
    text_object.transform().set_local_position({0.0f, 0.2f, 0.0f});
    auto& text = text_object.add_component<engine::TextRenderer>();
    text.set_font(engine::load_font("fonts/DejaVuSans-Bold.ttf"));
    text._font_size = 0.5f;
    // One order above the picture (61 over 60), or the bubble could cover its own text.
    text._sorting_order = scenery::bubble_text;
    text.set_color({0.16f, 0.14f, 0.2f, 1.0f});
    auto& bubble = object.add_component<Bubble>();
    bubble._text_component = &text;
    bubble._sprite_renderer = &picture;
    return bubble;
}

}  // namespace

void dress_hand(engine::SceneObject& hand_picture) {
    // The fingertip is at (112, 16) of the 256-pixel picture; 1.8 units tall, a cell.
    auto& renderer = hand_picture.add_component<engine::SpriteRenderer>();
    // Picture rows count from the top but the pivot counts from the bottom, hence the 1 minus: the
    // pivot is (0.4375, 0.9375). At 142 pixels a unit, 256 pixels make about 1.8 units.
    renderer.set_sprite(scenery::sprite("hand", 142, {112.0f / 256.0f, 1.0f - 16.0f / 256.0f}));
    renderer.set_sorting_order(scenery::hand);
}

// Call it once per scene: a second call would create everything again and append the background
// templates twice.
SceneryParts build_scenery_scene(engine::Scene& scene, const SceneryInputs& inputs) {
    SceneryParts parts;
    parts.vfx = &build_effects(scene);
    if (inputs.board_objects_control) inputs.board_objects_control->_vfx = parts.vfx;

    engine::SceneObject& light_object = scene.create_object("Light");
    light_object.transform().set_position({0.0f, 0.0f, -4.0f});
    parts.light_control = &light_object.add_component<LightControl>();
    // LightControl gets its light by hand here, and both sit on the same object.
    parts.light_control->_light = &light_object.add_component<engine::Light>();

    // Far behind the board; the compositions are made under it.
    engine::SceneObject& holder = scene.create_object("GameBackgrounds");
    holder.transform().set_position({0.0f, 0.0f, 50.0f});
    if (inputs.backgrounds) {
        inputs.backgrounds->_animation_holder = &holder;
        for (const engine::SceneObject* composition : build_background_compositions(scene))
            inputs.backgrounds->_animations_templates.push_back(composition);
    }

    // Without a shuffler the two commercial images are left untouched; with one, either image may
    // still be null and its slot is then not connected.
    if (inputs.shuffler) build_picture_options(scene, *inputs.shuffler, {inputs.commercial_background, inputs.commercial_character});
    if (inputs.hand_picture) dress_hand(*inputs.hand_picture);

    engine::SceneObject& bubbles = scene.create_object("Bubbles");
    // Set on the parent, so both bubbles share this depth and their own positions are relative to
    // it.
    bubbles.transform().set_position({0.0f, 0.0f, -4.0f});
    parts.text_bubble = &build_bubble<TextBubbleController>(scene, bubbles, "TextBubble");
    parts.text_bubble_custom = &build_bubble<TextBubbleCustomController>(scene, bubbles, "TextBubbleCustom");
    // The hub gets the same two bubbles that the caller receives in the returned parts.
    if (inputs.animation_hub) {
        inputs.animation_hub->_text_bubble_controller = parts.text_bubble;
        inputs.animation_hub->_text_bubble_custom_controller = parts.text_bubble_custom;
    }
    return parts;
}
