/*
 * Builds one scene template per composition from a static table of layer plans. Each plan becomes
 * a holder object under the template's root, plus an entry in the root's GameBackgroundAnimation.
 * A still layer gets its picture at once, as a child of its holder; a scrolling layer gets a
 * separate tile template that the entry points to. The returned pointers follow the table's order
 * and refer to objects created through the scene.
 */
#include "presentation/background_compositions.hpp"

#include <string>

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "presentation/game_background_animation.hpp"
#include "presentation/scenery_pictures.hpp"

namespace {

using LayerType = GameBackgroundAnimation::LayerType;

// One layer: its picture, where its holder sits, and either the scale of its still picture or the
// distance and first-segment margin of its scroll. A scrolling picture stands on its holder (its
// bottom edge there), so its empty top rows can be left out of the file.
struct LayerPlan {
    LayerType type;
    const char* picture;
    float pixels_per_unit;
    engine::Vector3 holder;
    int order;
    bool scrolls = false;
    engine::Vector2 still_scale{1, 1};
    // Distance and margin pass unchanged into the layer's _normalized_distance and
    // _safe_absolute_x; still layers leave both at 0.
    float distance = 0.0f;
    float margin = 0.0f;
};

struct CompositionPlan {
    const char* name;
    std::vector<LayerPlan> layers;
};

// The sky's 16 x 512 picture and the top gradient's 16 x 256 one, stretched over the whole view.
constexpr engine::Vector2 sky_scale{162.5f, 4.6875f};
// At 100 pixels per unit the sky is 0.16 x 5.12 units before scaling and 26 x 24 after; the top
// gradient is 0.16 x 2.56 and becomes about 26 x 7.
constexpr engine::Vector2 top_scale{162.5f, 2.7344f};

LayerPlan sky(const char* picture) { return {LayerType::sky_background, picture, 100, {0, 0, 0}, scenery::sky_background, false, sky_scale}; }
// Centred at y 7.5 and 7 units tall, the gradient spans y 4 to 11, inside the sky's -12 to 12.
LayerPlan top(const char* picture) { return {LayerType::sky_gradient_top, picture, 100, {0, 7.5f, 0}, scenery::sky_gradient_top, false, top_scale}; }
LayerPlan still(LayerType type, const char* picture, engine::Vector3 at, float scale) {
    return {type, picture, 100, at, scenery::sky_body, false, {scale, scale}};
}
// At 50 pixels per unit, each pixel covers twice the length it has in a still picture at scale 1.
LayerPlan scrolling(LayerType type, const char* picture, float y, int order, float distance, float margin) {
    return {type, picture, 50, {0, y, 0}, order, true, {1, 1}, distance, margin};
}

const std::vector<CompositionPlan>& compositions() {
    // Within each composition the landscape bands run from far to near, with distance, margin and
    // bottom edge all falling: the night hills go 0.85, 0.5, 0.15 in distance and -5.2, -6.92,
    // -11.28 in y.
    static const std::vector<CompositionPlan> list = {
        {"NightHills",
         {sky("backgrounds/night_sky"), top("backgrounds/night_top"),
          scrolling(LayerType::sky_stars, "backgrounds/night_stars", 0.18f, scenery::sky_stars, 0.95f, 2.0f),
          still(LayerType::sky_moon, "backgrounds/night_moon", {-3.2f, 6.5f, 0}, 1.3f),
          scrolling(LayerType::landscape, "backgrounds/night_hills_far", -5.2f, scenery::landscape_far, 0.85f, 2.5f),
          scrolling(LayerType::landscape, "backgrounds/night_hills_middle", -6.92f, scenery::landscape_middle, 0.5f, 2.0f),
          scrolling(LayerType::landscape, "backgrounds/night_hills_near", -11.28f, scenery::landscape_near, 0.15f, 1.5f)}},
        {"DuskDunes",
         {sky("backgrounds/dusk_sky"), top("backgrounds/dusk_top"),
          scrolling(LayerType::sky_stars, "backgrounds/dusk_clouds", 0.96f, scenery::sky_stars, 0.8f, 2.5f),
          still(LayerType::sky_sun, "backgrounds/dusk_sun", {-4.0f, 5.3f, 0}, 1.3f),
          scrolling(LayerType::landscape, "backgrounds/dusk_dunes_far", -5.64f, scenery::landscape_far, 0.7f, 2.0f),
          scrolling(LayerType::landscape, "backgrounds/dusk_dunes_near", -10.52f, scenery::landscape_near, 0.25f, 1.5f)}},
        {"MountainPines",
         {sky("backgrounds/mountain_sky"), top("backgrounds/mountain_top"),
          scrolling(LayerType::sky_stars, "backgrounds/mountain_stars", 0.18f, scenery::sky_stars, 0.95f, 2.0f),
          still(LayerType::sky_moon, "backgrounds/mountain_moon", {3.4f, 7.0f, 0}, 1.0f),
          scrolling(LayerType::landscape, "backgrounds/mountain_peaks_far", -5.8f, scenery::landscape_far, 0.9f, 2.5f),
          scrolling(LayerType::landscape, "backgrounds/mountain_peaks_middle", -7.2f, scenery::landscape_middle, 0.55f, 2.0f),
          scrolling(LayerType::landscape, "backgrounds/mountain_pines_near", -12.84f, scenery::landscape_near, 0.2f, 1.5f)}},
    };
    return list;
}

engine::SpriteRenderer& picture(engine::SceneObject& object, const LayerPlan& layer) {
    auto& renderer = object.add_component<engine::SpriteRenderer>();
    // The pivot must agree with the plan's y, which is a bottom edge for scrolling pictures and a
    // centre for still ones; the wrong pivot would shift a picture by half its height.
    const engine::Vector2 pivot = layer.scrolls ? engine::Vector2{0.5f, 0.0f} : engine::Vector2{0.5f, 0.5f};
    renderer.set_sprite(scenery::sprite(layer.picture, layer.pixels_per_unit, pivot));
    renderer.set_sorting_order(layer.order);
    return renderer;
}

}  // namespace

std::vector<const engine::SceneObject*> build_background_compositions(engine::Scene& scene) {
    std::vector<const engine::SceneObject*> templates;
    for (const CompositionPlan& plan : compositions()) {
        engine::SceneObject& root = scene.create_template(plan.name);
        auto& animation = root.add_component<GameBackgroundAnimation>();
        for (const LayerPlan& layer : plan.layers) {
            engine::SceneObject& holder = scene.create_object(layer.picture, &root);
            holder.transform().set_local_position(layer.holder);
            GameBackgroundAnimation::AnimatedLayer animated;
            animated._layer_type = layer.type;
            animated._layer_holder = &holder;
            animated._normalized_distance = layer.distance;
            animated._safe_absolute_x = layer.margin;
            if (layer.scrolls) {
                // Each scrolling layer gets its own template, yet the name repeats: the night
                // hills create four called NightHillsTile, so the _template pointer is what tells
                // them apart.
                engine::SceneObject& tile = scene.create_template(std::string(plan.name) + "Tile");
                picture(tile, layer);
                animated._template = &tile;
            } else {
                engine::SceneObject& still_picture = scene.create_object("Picture", &holder);
                // The scale goes on the child, so the plan sets only the position of the holder.
                still_picture.transform().set_local_scale({layer.still_scale.x, layer.still_scale.y, 1});
                picture(still_picture, layer);
            }
            animation._animated_layers.push_back(animated);
        }
        templates.push_back(&root);
    }
    return templates;
}
