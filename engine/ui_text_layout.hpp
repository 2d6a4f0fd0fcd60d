#pragma once
// Text layout inside a box: line breaking at spaces (and at "\n"), alignment, and the boxes of the
// characters and of link regions. Coordinates here are the text box's own: origin at its top left,
// y down, in reference pixels.
//
// Rich text: "<link="mail">write to us</link>" (or <link=mail>) marks a link region with an id;
// the tags are removed from the shown text. Other tags are shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_renderer.hpp"
#include "engine/ui_geometry.hpp"

namespace engine {

enum class TextAnchor {
    upper_left, upper_center, upper_right,
    middle_left, middle_center, middle_right,
    lower_left, lower_center, lower_right,
};

// Where an anchor sits across a box: 0 left (or top), 0.5 centre, 1 right (or bottom).
constexpr float anchor_x_fraction(TextAnchor a) {
    switch (a) {
        case TextAnchor::upper_center: case TextAnchor::middle_center: case TextAnchor::lower_center: return 0.5f;
        case TextAnchor::upper_right: case TextAnchor::middle_right: case TextAnchor::lower_right: return 1.0f;
        default: return 0.0f;
    }
}
constexpr float anchor_y_fraction_from_top(TextAnchor a) {
    switch (a) {
        case TextAnchor::middle_left: case TextAnchor::middle_center: case TextAnchor::middle_right: return 0.5f;
        case TextAnchor::lower_left: case TextAnchor::lower_center: case TextAnchor::lower_right: return 1.0f;
        default: return 0.0f;
    }
}

struct TextStyle {
    FontRef font;  // null: the back end's default font
    float size = 40.0f;
    TextAnchor alignment = TextAnchor::upper_left;
    bool wrap = true;
    float line_spacing = 1.0f;  // multiple of the font's line height
    bool operator==(const TextStyle&) const = default;
};

struct LinkSpan {
    std::string id;
    size_t first = 0;  // code points of the shown text
    size_t count = 0;
};

struct RichText {
    std::string shown;
    std::vector<LinkSpan> links;
};

RichText parse_rich_text(std::string_view markup);

struct TextLine {
    std::string text;
    size_t first = 0;  // code point index of the line's first character in the shown text
    size_t count = 0;
    float x = 0, y = 0, width = 0, height = 0;
};

struct LinkRegion {
    std::string id;
    UiRect box;  // box coordinates (y down); one per line the link covers
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<LinkRegion> link_regions;
    // The link id at a point in box coordinates; none when no link region holds it.
    std::optional<std::string> link_at(Vector2 box_point) const;
};

TextLayout layout_text(const RichText& text, const TextStyle& style, float box_width, float box_height);

// The boxes of every shown character (code point), line by line, measured as drawn: each
// character spans from the width of the line up to it to the width up to and including it.
// Characters dropped at a line break (the space) have no box: their entry is nullopt.
std::vector<std::optional<UiRect>> character_boxes(const TextLayout& layout, const TextStyle& style,
                                                   size_t character_count);

}  // namespace engine
