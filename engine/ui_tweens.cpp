/*
 * Shakes a rectangle's anchored position by giving the general shake one function to read it and
 * one to write it.
 */
#include "engine/ui_tweens.hpp"

#include <cmath>

#include "engine/scene.hpp"

namespace engine::tween {

Tween shake_anchored_position(RectTransform& rect, float duration, float strength, int vibrato, float randomness,
                              bool snapping, bool fade_out) {
    // The callbacks hold this handle instead of the reference, so they can tell when the rectangle
    // is gone and then do nothing.
    Handle<RectTransform> target(rect);
    return shake(
        rect, rect.scene(), duration, {strength, strength, 0}, vibrato, randomness, fade_out,
        [target] {
            const Vector2 p = target ? target->anchored_position() : Vector2{};
            return Vector3{p.x, p.y, 0};
        },
        [target, snapping](Vector3 p) {
            if (!target) return;
            target->set_anchored_position(snapping ? Vector2{std::round(p.x), std::round(p.y)} : Vector2{p.x, p.y});
        });
}

}  // namespace engine::tween
