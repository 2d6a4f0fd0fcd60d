/*
 * Holds the metrics in use, with a fixed-width fallback, and splits UTF-8 into code points, which
 * the fallback counts to measure text.
 */
#include "engine/ui_font_metrics.hpp"

namespace engine {
namespace {
const FixedFontMetrics fixed_metrics;
const FontMetrics* installed = nullptr;

// Length of the UTF-8 sequence that starts with byte b; 1 for stray continuation bytes.
size_t sequence_length(unsigned char b) {
    if (b >= 0xF0 && b < 0xF8) return 4;
    // Bytes from 0xF8 up also land here and count as single bytes.
    if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0) return 2;
    return 1;
}
}  // namespace

float FixedFontMetrics::text_width(const Font*, float size, std::string_view utf8) const {
    // Five code points at size 20 give 5 * 20 * 0.5 = 50.
    return static_cast<float>(utf8_length(utf8)) * size * advance_per_size;
}

float FixedFontMetrics::line_height(const Font*, float size) const { return size * line_height_per_size; }

const FontMetrics& font_metrics() { return installed ? *installed : fixed_metrics; }
void set_font_metrics(const FontMetrics* metrics) { installed = metrics; }

std::vector<std::string> utf8_split(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = sequence_length(static_cast<unsigned char>(utf8[i]));
        if (i + n > utf8.size()) n = 1;
        // A missing continuation byte cuts the piece to its first byte and ends the loop: E2 82 41
        // becomes three one-byte strings.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) n = 1;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

size_t utf8_length(std::string_view utf8) { return utf8_split(utf8).size(); }

}  // namespace engine
