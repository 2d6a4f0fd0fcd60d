#pragma once
// The game is laid out for a 1080 × 1920 portrait frame. Whatever the window's shape, that frame is
// scaled to fit and centred, with bars on the two sides that are too long, so 9:16 always holds.
namespace engine::sdl {

inline constexpr int reference_width = 1080;
inline constexpr int reference_height = 1920;

struct Letterbox {
    // The frame's rectangle in output pixels, and output pixels per reference pixel.
    int x = 0;
    int y = 0;
    int width = reference_width;
    int height = reference_height;
    float scale = 1.0f;

    static Letterbox fit(int output_width, int output_height);

    // Output pixel -> reference pixel (origin top left, y down); points in the bars map outside
    // 0..1080 × 0..1920.
    float to_reference_x(float output_x) const { return (output_x - static_cast<float>(x)) / scale; }
    float to_reference_y(float output_y) const { return (output_y - static_cast<float>(y)) / scale; }
    float to_output_x(float reference_x) const { return static_cast<float>(x) + reference_x * scale; }
    float to_output_y(float reference_y) const { return static_cast<float>(y) + reference_y * scale; }
    bool contains_reference(float rx, float ry) const {
        return rx >= 0.0f && ry >= 0.0f && rx < reference_width && ry < reference_height;
    }
};

}  // namespace engine::sdl
