#pragma once
// Tweens of interface rectangles. Their target is the rectangle, so tween::kill(rect) stops them.
#include "engine/tween.hpp"
#include "engine/ui_rect_transform.hpp"

namespace engine::tween {

// Shakes the anchored position around where it is when the shake starts; snapping rounds every
// position to whole reference pixels. Ends at the start position.
Tween shake_anchored_position(RectTransform& rect, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fade_out = true);

}  // namespace engine::tween
