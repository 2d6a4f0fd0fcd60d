/*
 * Converts between rotation forms and between colour models. Euler angles become a product of
 * three axis rotations, and the reverse reads them back from matrix entries, so a round trip may
 * return different angles for the same rotation.
 */
#include "engine/math.hpp"

#include <numbers>

namespace engine {
namespace {
constexpr float deg_to_rad = std::numbers::pi_v<float> / 180.0f;
constexpr float rad_to_deg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quaternion Quaternion::angle_axis(float degrees, Vector3 axis) {
    // A zero axis stays zero here, so the result is a unit quaternion only for a usable axis.
    const Vector3 n = axis.normalized();
    const float half = degrees * deg_to_rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return angle_axis(d.y, {0, 1, 0}) * angle_axis(d.x, {1, 0, 0}) * angle_axis(d.z, {0, 0, 1});
}

Vector3 Quaternion::euler_angles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float r02 = 2 * (x * z + w * y);
    const float r12 = 2 * (y * z - w * x);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r00 = 1 - 2 * (y * y + z * z);
    const float r20 = 2 * (x * z - w * y);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ax, ay, az;
    ax = std::asin(sx);
    if (std::abs(sx) < 0.99999f) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {
        // Near 90 degrees of x, the y and z turns share an axis and cannot be separated, so y
        // takes the whole turn. Angles (90, 30, 10) come back as about (90, 20, 0).
        ay = std::atan2(-r20, r00);
        az = 0.0f;
    }
    return {normalize_angle(ax * rad_to_deg), normalize_angle(ay * rad_to_deg), normalize_angle(az * rad_to_deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products.
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    return v + t * w + Vector3::cross(u, t);
}

Color Color::hsv_to_rgb(float h, float s, float v) {
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    const float h6 = h * 6.0f;
    // A tiny negative hue can wrap to exactly 1, making h6 equal 6; the remainder brings it back
    // to sector 0.
    const int i = static_cast<int>(h6) % 6;
    // Hue 0.25 at full s and v gives h6 = 1.5, so sector 1 with f = 0.5 and the colour (0.5, 1,
    // 0).
    const float f = h6 - std::floor(h6);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

void Color::rgb_to_hsv(Color c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue, so 0 is reported and the division by d is avoided.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    h /= 6.0f;
    // Colour (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps to 0.917.
    if (h < 0) h += 1.0f;
}

}  // namespace engine
