#pragma once
// Small value types of the scene: vectors, a rotation quaternion and an RGBA colour, with the few
// helpers the game uses (distance, move towards, hue/saturation/value conversion). All floats.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    // Component-wise product (scaling).
    constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-12f ? *this / m : Vector3{};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 lerp_unclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    // Moves current towards target by at most max_step, never past it.
    static Vector3 move_towards(Vector3 current, Vector3 target, float max_step) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        if (m <= max_step || m == 0.0f) return target;
        return current + d / m * max_step;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

// An angle in degrees brought into [0, 360).
inline float normalize_angle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a = 0.0f;  // -1e-7 + 360 rounds to 360
    return a;
}

// Unit quaternion. Euler angles (degrees) follow the order z, then x, then y (y outermost).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion identity() { return {}; }
    static Quaternion angle_axis(float degrees, Vector3 axis);
    static Quaternion euler(Vector3 degrees);
    static Quaternion euler(float x, float y, float z) { return euler(Vector3{x, y, z}); }
    // Euler angles with every component in [0, 360).
    Vector3 euler_angles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Each channel clamped to [0, 1], as drawing takes it.
    Color clamped() const {
        return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                std::clamp(a, 0.0f, 1.0f)};
    }
    static constexpr Color lerp_unclamped(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Hue, saturation and value in [0, 1] (hue wraps); alpha 1.
    static Color hsv_to_rgb(float h, float s, float v);
    // Hue, saturation and value of the colour's r, g, b.
    static void rgb_to_hsv(Color c, float& h, float& s, float& v);
};

}  // namespace engine
