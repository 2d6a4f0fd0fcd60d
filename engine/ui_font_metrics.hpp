#pragma once
// Text measurement for wrapping, alignment and link regions. The SDL back end installs metrics read
// from the real fonts; without one (headless), every code point is half the font size wide and a
// line is 1.2 font sizes high, so layouts in tests do not depend on a font file.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_renderer.hpp"

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of a run of UTF-8 text, in reference pixels, at the font's pixel size.
    // A null font is the default font.
    virtual float text_width(const Font* font, float size, std::string_view utf8) const = 0;
    // Distance between two baselines.
    virtual float line_height(const Font* font, float size) const = 0;
};

class FixedFontMetrics final : public FontMetrics {
public:
    static constexpr float advance_per_size = 0.5f;
    static constexpr float line_height_per_size = 1.2f;
    float text_width(const Font* font, float size, std::string_view utf8) const override;
    float line_height(const Font* font, float size) const override;
};

// The metrics in use; the fixed ones until a back end installs its own.
const FontMetrics& font_metrics();
// Installs metrics (not owned; nullptr restores the fixed ones).
void set_font_metrics(const FontMetrics* metrics);

// Number of code points in UTF-8 text (malformed bytes count one each).
size_t utf8_length(std::string_view utf8);
// Splits UTF-8 text into its code points, each as its own byte string.
std::vector<std::string> utf8_split(std::string_view utf8);

}  // namespace engine
