/*
 * Fits the reference frame into an output by the smaller of the two axis scales and centres it.
 */
#include "engine/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox Letterbox::fit(int output_width, int output_height) {
    Letterbox box;
    if (output_width <= 0 || output_height <= 0) {
        box.width = box.height = 0;
        box.scale = 1.0f;  // a minimised window: keep conversions finite
        return box;
    }
    const float sx = static_cast<float>(output_width) / reference_width;
    const float sy = static_cast<float>(output_height) / reference_height;
    // An output of 1920 × 1080 gives scale 0.5625, width 607.5 rounded to 608, and x = (1920 -
    // 608) / 2 = 656.
    box.scale = std::min(sx, sy);
    box.width = std::min(output_width, static_cast<int>(std::lround(reference_width * box.scale)));
    box.height = std::min(output_height, static_cast<int>(std::lround(reference_height * box.scale)));
    box.x = (output_width - box.width) / 2;
    box.y = (output_height - box.height) / 2;
    return box;
}

}  // namespace engine::sdl
