/*
 * Turns marked-up text into positioned lines and link boxes. parse_rich_text strips the link tags
 * and records which characters each link covers, layout_text breaks and aligns the lines and then
 * maps those ranges to boxes, and character_boxes measures a finished layout. Spans, lines and
 * boxes all index code points of the shown text, which is why they can be compared directly.
 * character_boxes needs the same style the layout was made with, since it measures the widths
 * again.
 */
#include "engine/ui_text_layout.hpp"

#include "engine/ui_font_metrics.hpp"

namespace engine {
namespace {

std::string join(const std::vector<std::string>& cps, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += cps[i];
    return out;
}

// Reads the id of "<link="id">" or "<link=id>" at the start of s; the tag's length in bytes.
std::optional<std::pair<std::string, size_t>> read_link_open(std::string_view s) {
    constexpr std::string_view head = "<link=";
    if (s.substr(0, head.size()) != head) return std::nullopt;
    const size_t close = s.find('>', head.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view id = s.substr(head.size(), close - head.size());
    // Quotes go only when the same one stands at both ends; the size check keeps a lone quote from
    // counting as a pair and making size() - 2 wrap around.
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
        id = id.substr(1, id.size() - 2);
    return std::pair{std::string(id), close + 1};
}

}  // namespace

RichText parse_rich_text(std::string_view markup) {
    RichText out;
    size_t shown_count = 0;
    std::optional<LinkSpan> open;
    auto close_link = [&] {
        if (!open) return;
        // The length is known only at the close: a link opened after 3 shown characters and closed
        // after 8 gets first 3 and count 5.
        open->count = shown_count - open->first;
        out.links.push_back(std::move(*open));
        open.reset();
    };
    size_t i = 0;
    while (i < markup.size()) {
        const std::string_view rest = markup.substr(i);
        if (auto tag = read_link_open(rest)) {
            close_link();  // links do not nest: a new one ends the previous
            open = LinkSpan{tag->first, shown_count, 0};
            i += tag->second;
            continue;
        }
        if (rest.substr(0, 7) == "</link>") {
            close_link();
            i += 7;
            continue;
        }
        // Copy one code point.
        const auto cps = utf8_split(rest.substr(0, std::min<size_t>(4, rest.size())));
        // Only the first code point is taken, so a tag is looked for again right after it; four
        // bytes are enough for any UTF-8 code point.
        out.shown += cps.front();
        i += cps.front().size();
        ++shown_count;
    }
    close_link();  // an unclosed link runs to the end
    return out;
}

TextLayout layout_text(const RichText& text, const TextStyle& style, float box_width, float box_height) {
    const FontMetrics& metrics = font_metrics();
    const std::vector<std::string> cps = utf8_split(text.shown);
    const float line_height = metrics.line_height(style.font.get(), style.size) * style.line_spacing;
    // Measures the joined run as one string, as push_line does, so link edges agree with line
    // widths.
    auto width_of = [&](size_t from, size_t to) { return metrics.text_width(style.font.get(), style.size, join(cps, from, to)); };

    TextLayout layout;
    auto push_line = [&](size_t from, size_t to) {
        TextLine line;
        line.first = from;
        line.count = to - from;
        line.text = join(cps, from, to);
        line.width = metrics.text_width(style.font.get(), style.size, line.text);
        line.height = line_height;
        layout.lines.push_back(std::move(line));
    };

    size_t paragraph = 0;
    // The <= gives an empty text one empty line, and "a\n" a second, empty one: paragraph becomes
    // 2, equal to the size, and runs once more.
    while (paragraph <= cps.size()) {
        size_t end = paragraph;
        while (end < cps.size() && cps[end] != "\n") ++end;
        if (!style.wrap) {
            push_line(paragraph, end);
        } else {
            size_t line_start = paragraph;
            size_t line_end = paragraph;  // the line holds [line_start, line_end)
            size_t i = paragraph;
            while (i < end) {
                // The next word and the spaces before it.
                size_t word_end = i;
                while (word_end < end && cps[word_end] == " ") ++word_end;
                while (word_end < end && cps[word_end] != " ") ++word_end;
                // The first word of a line is taken even when it is wider than the box, so no
                // empty line is pushed before it. With room for 5 equal characters, "one two six"
                // gives [0, 3), then [4, 7), then [8, 11); the spaces at 3 and 7 belong to no
                // line.
                if (line_end == line_start || width_of(line_start, word_end) <= box_width) {
                    line_end = word_end;
                } else {
                    push_line(line_start, line_end);
                    line_start = line_end;
                    while (line_start < end && cps[line_start] == " ") ++line_start;  // the break eats spaces
                    line_end = word_end;
                }
                i = word_end;
            }
            push_line(line_start, line_end);
        }
        paragraph = end + 1;
    }

    const float total = line_height * static_cast<float>(layout.lines.size());
    // Text taller than the box makes the difference negative: three lines of 40 in a box of 100
    // start at -10 when centred, spilling equally over both edges, and at -20 when aligned to the
    // bottom.
    float y = (box_height - total) * anchor_y_fraction_from_top(style.alignment);
    for (TextLine& line : layout.lines) {
        line.x = (box_width - line.width) * anchor_x_fraction(style.alignment);
        line.y = y;
        y += line_height;
    }

    for (const LinkSpan& link : text.links) {
        const size_t a = link.first, b = link.first + link.count;
        for (const TextLine& line : layout.lines) {
            // The part of the link on this line: a link over [3, 9) and lines [0, 5) and [6, 11)
            // give [3, 5) and [6, 9). A link without characters leaves nothing here and gets no
            // region.
            const size_t from = std::max(a, line.first), to = std::min(b, line.first + line.count);
            if (from >= to) continue;
            const float x0 = line.x + width_of(line.first, from);
            const float x1 = line.x + width_of(line.first, to);
            layout.link_regions.push_back({link.id, UiRect{x0, line.y, x1 - x0, line.height}});
        }
    }
    return layout;
}

std::optional<std::string> TextLayout::link_at(Vector2 p) const {
    for (const LinkRegion& r : link_regions)
        if (r.box.contains(p)) return r.id;
    return std::nullopt;
}

std::vector<std::optional<UiRect>> character_boxes(const TextLayout& layout, const TextStyle& style,
                                                   size_t character_count) {
    const FontMetrics& metrics = font_metrics();
    // Entries start as nullopt, and those of characters in no line, such as "\n", stay so.
    std::vector<std::optional<UiRect>> boxes(character_count);
    for (const TextLine& line : layout.lines) {
        const std::vector<std::string> cps = utf8_split(line.text);
        std::string prefix;
        float left = 0;
        for (size_t k = 0; k < cps.size() && line.first + k < character_count; ++k) {
            prefix += cps[k];
            // Each box is the difference between two prefix widths: prefixes of 10, 22 and 30 give
            // characters 10, 12 and 8 wide that meet without gaps.
            const float right = metrics.text_width(style.font.get(), style.size, prefix);
            boxes[line.first + k] = UiRect{line.x + left, line.y, right - left, line.height};
            left = right;
        }
    }
    return boxes;
}

}  // namespace engine
