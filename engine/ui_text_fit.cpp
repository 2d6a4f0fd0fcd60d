#include "engine/ui_text_fit.hpp"

#include <cmath>

#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"

namespace engine {

bool text_fits_box(const Text& text) {
    const UiRect box = text.rect().canvas_rect();
    // Measured widths are whole pixels; a fraction over the box is no overflow.
    constexpr float tolerance = 0.5f;
    for (const TextLine& line : text.layout().lines) {
        if (line.x < -tolerance || line.x + line.width > box.width + tolerance) return false;
        if (line.y < -tolerance || line.y + line.height > box.height + tolerance) return false;
    }
    return true;
}

float fit_text_size(Text& text, float largest, float smallest) {
    int low = static_cast<int>(std::ceil(smallest));   // the answer when nothing fits
    int high = static_cast<int>(std::floor(largest));
    text.set_font_size(static_cast<float>(high));
    if (text_fits_box(text)) return static_cast<float>(high);
    // Invariant: high does not fit; the answer lies in [low, high).
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        text.set_font_size(static_cast<float>(middle));
        (text_fits_box(text) ? low : high) = middle;
    }
    text.set_font_size(static_cast<float>(low));
    return static_cast<float>(low);
}

}  // namespace engine
