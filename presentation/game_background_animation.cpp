/*
 * Scales the background layers to the camera's zoom and keeps the tinted ones scrolling until they
 * are stopped. animation_start records the holders' transforms and hands the star and landscape
 * layers that have a picture to scrolling_layer_init; from then on the end of one step starts the
 * next through scrolling_layer_step_ended and scrolling_layer_update. The live picture copies are
 * kept in generated_templates_set, so that animation_stop can destroy them before it puts the
 * holders back. A stop has to come between two starts, because a start takes the current
 * transforms as the originals.
 */
#include "presentation/game_background_animation.hpp"

#include "engine/camera.hpp"
#include "engine/random.hpp"
#include "engine/screen.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "presentation/endless_scroll.hpp"
#include "presentation/presentation_registry.hpp"

void GameBackgroundAnimation::on_cloned(const engine::CloneMap& map) {
    // The holders sit inside a plain struct, so they are mapped one by one; _template is not
    // mapped.
    for (AnimatedLayer& layer : _animated_layers) layer._layer_holder = map.map(layer._layer_holder);
}

void GameBackgroundAnimation::update_size_adjustment() {
    const engine::Camera* camera = _components ? _components->_main_camera : nullptr;
    // An orthographic size of 12.5 gives 1.25; without a camera the factor is 1.
    _size_adjustment = (camera ? camera->orthographic_size() : camera_basic_orthographic_size) / camera_basic_orthographic_size;
}

void GameBackgroundAnimation::color_sprite_renderer_if_can(engine::SceneObject& object, engine::Color color) {
    if (auto* renderer = object.get_component<engine::SpriteRenderer>()) renderer->set_color(color);
}

engine::Color GameBackgroundAnimation::layer_color(float hue, float d) {
    // Distance 0 gives saturation 0.5 and value 0.7; distance 1 gives saturation 0 and value 1,
    // which is white for any hue.
    return engine::Color::hsv_to_rgb(hue, (1.0f - d) * 0.5f, 0.7f + 0.3f * d);
}

// The square keeps middle distances fairly quick: 0.5 gives 400 s, not the 600 s of a straight
// line.
float GameBackgroundAnimation::layer_scroll_seconds(float d) { return 200.0f + d * d * 800.0f; }

void GameBackgroundAnimation::animation_start() {
    update_size_adjustment();
    const float a = _size_adjustment;
    const float hue = engine::random::value();
    layers_original_local_positions.clear();
    layers_original_local_scale.clear();
    for (const AnimatedLayer& layer : _animated_layers) {
        // A layer without a holder still adds an entry to both lists, since animation_stop matches
        // them to the layers by index.
        if (!layer._layer_holder) {
            layers_original_local_positions.emplace_back();
            layers_original_local_scale.push_back(engine::Vector3::one());
            continue;
        }
        engine::Transform& holder = layer._layer_holder->transform();
        const engine::Vector3 scale = holder.local_scale();
        const engine::Vector3 position = holder.local_position();
        layers_original_local_scale.push_back(scale);
        layers_original_local_positions.push_back(position);
        holder.set_local_scale(scale * a);
        holder.set_local_position({a * position.x, a * position.y, position.z});

        const bool tinted = layer._layer_type == LayerType::sky_stars || layer._layer_type == LayerType::landscape;
        if (!layer._template || !tinted) continue;
        scrolling_layer_init(layer, layer_color(hue, layer._normalized_distance), layer_scroll_seconds(layer._normalized_distance));
    }
}

void GameBackgroundAnimation::scrolling_layer_init(const AnimatedLayer& layer, engine::Color color, float seconds) {
    const float m = layer._safe_absolute_x;
    EndlessScroll scroll;
    scroll.holder = layer._layer_holder;
    scroll.picture_template = layer._template;
    scroll.width = image_width;
    scroll.duration = seconds;
    // The view is always twice the basic camera size high in the holders' units.
    const int screen_pixels = engine::screen::height() > 0 ? engine::screen::height() : 1920;
    // On a screen 1920 pixels high this is 20 / 1920, about 0.0104 units.
    scroll.pixel = 2.0f * camera_basic_orthographic_size / static_cast<float>(screen_pixels);
    scroll.moves_per_second = moves_per_second;
    // Both callbacks run only inside scrolling_layer_init and scrolling_layer_update, so the plain
    // this still exists when they are called.
    scroll.on_created = [this, color](engine::SceneObject& picture) {
        color_sprite_renderer_if_can(picture, color);
        generated_templates_set.insert(&picture);
    };
    scroll.on_destroyed = [this](engine::SceneObject& picture) { generated_templates_set.erase(&picture); };
    const auto shared = std::make_shared<const EndlessScroll>(std::move(scroll));
    // The first move covers between m and 2m in the time that later steps take for a whole picture
    // width.
    endless_scroll_first_segment(shared, engine::random::range(-m, 0.0f), m, scrolling_layer_step_ended(shared));
}

void GameBackgroundAnimation::scrolling_layer_update(const std::shared_ptr<const EndlessScroll>& scroll,
                                                     engine::SceneObject& arrived, engine::SceneObject& leaving) {
    endless_scroll_next_segment(scroll, arrived, leaving, scrolling_layer_step_ended(scroll));
}

EndlessScrollStepEnded GameBackgroundAnimation::scrolling_layer_step_ended(const std::shared_ptr<const EndlessScroll>& scroll) {
    // A move can end after this component is gone; the handle is then empty and the chain stops
    // there.
    return [self = engine::Handle<GameBackgroundAnimation>(this), scroll](engine::SceneObject& arrived,
                                                                        engine::SceneObject& leaving) {
        if (self) self->scrolling_layer_update(scroll, arrived, leaving);
    };
}

void GameBackgroundAnimation::animation_stop() {
    for (engine::SceneObject* picture : generated_templates_set) {
        // The move is killed first, so that its end cannot make new copies.
        engine::tween::kill(*picture);
        picture->destroy();
    }
    // Without an earlier start the saved lists are empty and no holder is touched.
    for (size_t i = 0; i < _animated_layers.size() && i < layers_original_local_positions.size(); ++i) {
        engine::SceneObject* holder = _animated_layers[i]._layer_holder;
        if (!holder) continue;
        holder->transform().set_local_scale(layers_original_local_scale[i]);
        holder->transform().set_local_position(layers_original_local_positions[i]);
    }
    layers_original_local_positions.clear();
    layers_original_local_scale.clear();
    generated_templates_set.clear();
}
