#pragma once
// Boxes of the interface. Canvas space is the 1080 × 1920 reference frame with the origin at the
// bottom left and y up; a rectangle's position follows from its parent's box, its anchors (fractions
// of the parent box), its pivot (a fraction of its own box), its anchored position (the pivot's
// offset from the anchor point) and its size delta (its size minus the anchors' span).
#include "engine/math.hpp"

namespace engine {

inline constexpr float canvas_reference_width = 1080.0f;
inline constexpr float canvas_reference_height = 1920.0f;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
    constexpr bool operator==(const UiRect&) const = default;
    constexpr float x_max() const { return x + width; }
    constexpr float y_max() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the minimum side only, so two touching boxes never both take a point.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
};

struct RectPlacement {
    Vector2 anchor_min{0.5f, 0.5f};
    Vector2 anchor_max{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchored_position{};
    Vector2 size_delta{100.0f, 100.0f};
    constexpr bool operator==(const RectPlacement&) const = default;
};

// The box of a placement inside its parent's box.
constexpr UiRect resolve_rect(const UiRect& parent, const RectPlacement& p) {
    const float ax0 = parent.x + parent.width * p.anchor_min.x;
    const float ay0 = parent.y + parent.height * p.anchor_min.y;
    const float ax1 = parent.x + parent.width * p.anchor_max.x;
    const float ay1 = parent.y + parent.height * p.anchor_max.y;
    const float w = (ax1 - ax0) + p.size_delta.x;
    const float h = (ay1 - ay0) + p.size_delta.y;
    // The anchor reference point is where the pivot would sit with a zero anchored position.
    const float ref_x = ax0 + (ax1 - ax0) * p.pivot.x;
    const float ref_y = ay0 + (ay1 - ay0) * p.pivot.y;
    const float px = ref_x + p.anchored_position.x;
    const float py = ref_y + p.anchored_position.y;
    return {px - w * p.pivot.x, py - h * p.pivot.y, w, h};
}

}  // namespace engine
