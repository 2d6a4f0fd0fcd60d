#pragma once
// The animated landscape behind the board and the menus: one composition of layers (sky, a gradient
// at the top, stars, sun, moon, landscape). At its start the layers are scaled to the camera's zoom,
// and the star and landscape layers that have a picture to tile are tinted with one random hue
// (nearer layers more saturated and darker) and scroll endlessly to the right, the farther ones more
// slowly: one picture width every 200 s at distance 0, every 1000 s at distance 1.
#include <memory>
#include <set>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "presentation/endless_scroll.hpp"

namespace engine {
class SceneObject;
}
class PresentationRegistry;

class GameBackgroundAnimation : public engine::Cloneable<GameBackgroundAnimation> {
public:
    enum class LayerType : int {
        sky_background = 0,
        sky_gradient_top = 1,
        sky_stars = 2,
        sky_sun = 3,
        sky_moon = 4,
        landscape = 5,
    };
    struct AnimatedLayer {
        LayerType _layer_type = LayerType::sky_background;
        engine::SceneObject* _layer_holder = nullptr;
        const engine::SceneObject* _template = nullptr;  // the picture that tiles the layer; may be none
        float _normalized_distance = 0.0f;               // 0 near, 1 far
        float _safe_absolute_x = 0.0f;                   // margin of the scroll's first segment
    };

    static constexpr float image_width = 20.48f;
    static constexpr float image_half_width = image_width * 0.5f;
    static constexpr float camera_basic_orthographic_size = 10.0f;
    // The layers move by whole screen pixels, together, at most this often: the picture changes
    // (and is drawn again) only then.
    static constexpr float moves_per_second = 5.0f;

    std::vector<AnimatedLayer> _animated_layers;
    PresentationRegistry* _components = nullptr;
    std::vector<engine::Vector3> layers_original_local_positions;
    std::vector<engine::Vector3> layers_original_local_scale;
    std::set<engine::SceneObject*> generated_templates_set;
    float _size_adjustment = 1.0f;

    void animation_start();
    void animation_stop();
    void update_size_adjustment();
    // A tinted layer's endless scroll: the first segment, from a random start within the layer's
    // margin, of two pictures side by side ...
    void scrolling_layer_init(const AnimatedLayer& layer, engine::Color color, float seconds);
    // ... and every step after it: `arrived` has ended its move, `leaving` is out of the frame.
    void scrolling_layer_update(const std::shared_ptr<const EndlessScroll>& scroll, engine::SceneObject& arrived,
                                engine::SceneObject& leaving);
    static void color_sprite_renderer_if_can(engine::SceneObject& object, engine::Color color);

    // The tint and the step period of a tinted layer at a distance.
    static engine::Color layer_color(float hue, float normalized_distance);
    static float layer_scroll_seconds(float normalized_distance);

    void on_cloned(const engine::CloneMap& map) override;

private:
    // Hands the end of each step to scrolling_layer_update while this composition lives.
    EndlessScrollStepEnded scrolling_layer_step_ended(const std::shared_ptr<const EndlessScroll>& scroll);
};
