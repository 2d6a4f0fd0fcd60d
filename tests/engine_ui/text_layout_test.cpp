/*
 * Strips link tags from strings, breaks the shown text into lines and checks where links and
 * characters end up. parse_rich_text keeps links as spans of code points, and layout_text turns
 * those spans into boxes that link_at searches. Points and boxes are measured from the top left of
 * the text box, y down. One test goes through a Text component instead, to check that switching
 * markup off and on redoes the result.
 */
#include <gtest/gtest.h>

#include "engine/ui_font_metrics.hpp"
#include "engine/scene.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_text_layout.hpp"

using namespace engine;

// Fixed metrics: size 20 gives 10 px per character and 24 px per line.
TEST(RichText, LinkTagsAreRemovedAndSpansCountCodePoints) {
    // The text before the first link, "Rate on {0}: ", is 13 characters long, hence first == 13.
    // The two characters é× take four bytes in UTF-8 but count as 2.
    const RichText t = parse_rich_text("Rate on {0}: <link=\"rate\">é×</link>, or <link=mail>mail</link> us");
    EXPECT_EQ(t.shown, "Rate on {0}: é×, or mail us");
    ASSERT_EQ(t.links.size(), 2u);
    EXPECT_EQ(t.links[0].id, "rate");
    EXPECT_EQ(t.links[0].first, 13u);
    EXPECT_EQ(t.links[0].count, 2u);
    EXPECT_EQ(t.links[1].id, "mail");
    EXPECT_EQ(t.links[1].count, 4u);
}

TEST(RichText, UnclosedLinkRunsToTheEndAndOtherTagsStay) {
    const RichText t = parse_rich_text("<b>x</b> <link=a>yz");
    EXPECT_EQ(t.shown, "<b>x</b> yz");
    ASSERT_EQ(t.links.size(), 1u);
    EXPECT_EQ(t.links[0].count, 2u);
}

TEST(RichText, LinkUnderAPointAcrossAWrappedLine) {
    TextStyle style;
    style.size = 20;
    // "aaaa bbbb cccc" in a 95 px box: "aaaa bbbb" (90 px), then "cccc".
    const RichText t = parse_rich_text("aaaa <link=mid>bbbb cccc</link>");
    const TextLayout layout = layout_text(t, style, 95, 200);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "aaaa bbbb");
    EXPECT_EQ(layout.lines[1].text, "cccc");
    struct Case {
        Vector2 point;
        std::optional<std::string> link;
    };
    // The link crosses the line break, so it has to be found in two places: x 50..90 on line one
    // (y 0..24) and x 0..40 on line two (y 24..48).
    const Case cases[] = {
        {{20, 10}, std::nullopt},  // on "aaaa"
        {{55, 10}, "mid"},         // on the first "b"
        {{89, 23}, "mid"},         // last "b", bottom of line one
        {{91, 10}, std::nullopt},  // past the end of line one
        {{5, 30}, "mid"},          // "cccc" on line two
        {{45, 30}, std::nullopt},  // past "cccc"
        {{5, 50}, std::nullopt},   // below the text
    };
    for (const Case& c : cases) EXPECT_EQ(layout.link_at(c.point), c.link) << c.point.x << "," << c.point.y;
}

TEST(RichText, AlignmentMovesLinesAndRegions) {
    TextStyle style;
    style.size = 20;
    style.alignment = TextAnchor::middle_center;
    const TextLayout layout = layout_text(parse_rich_text("<link=x>ab</link>"), style, 100, 100);
    ASSERT_EQ(layout.link_regions.size(), 1u);
    // Two characters are 20 wide and one line is 24 high: (100 - 20) / 2 = 40 and (100 - 24) / 2 =
    // 38.
    EXPECT_EQ(layout.link_regions[0].box, (UiRect{40, 38, 20, 24}));
    EXPECT_EQ(layout.link_at({50, 50}), "x");
}

TEST(TextLayout, NewlinesWordsTooLongAndNoWrap) {
    TextStyle style;
    style.size = 20;
    const RichText t = parse_rich_text("abcdefghijkl mn\nop");
    const TextLayout wrapped = layout_text(t, style, 50, 100);
    ASSERT_EQ(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines[0].text, "abcdefghijkl");  // overflows: a word is never split
    EXPECT_EQ(wrapped.lines[1].text, "mn");
    EXPECT_EQ(wrapped.lines[2].text, "op");
    // The space at 12 and the newline at 15 are in no line's text but still count, so "op" starts
    // at 16.
    EXPECT_EQ(wrapped.lines[2].first, 16u);
    style.wrap = false;
    EXPECT_EQ(layout_text(t, style, 50, 100).lines.size(), 2u);
}

TEST(TextLayout, CharacterBoxesSkipTheBrokenSpace) {
    TextStyle style;
    style.size = 20;
    const RichText t = parse_rich_text("ab cd");
    const TextLayout layout = layout_text(t, style, 25, 100);
    // Boxes are indexed by position in the shown text: the space at 2 went into the line break,
    // and "d" at 4 is second on line two.
    const auto boxes = character_boxes(layout, style, 5);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[1], (UiRect{10, 0, 10, 24}));
    EXPECT_FALSE(boxes[2].has_value());
    EXPECT_EQ(boxes[4], (UiRect{10, 24, 10, 24}));
}

TEST(FontMetrics, Utf8CountsCodePointsAndSurvivesBadBytes) {
    EXPECT_EQ(utf8_length("♫ é×"), 4u);
    EXPECT_EQ(utf8_length("\xE2\x99"), 2u);  // truncated sequence: one per byte
    EXPECT_EQ(utf8_length("a\x80z"), 3u);
}

TEST(RichText, TurningMarkupOffShowsTheTagsOfATextAlreadyLaidOut) {
    Scene scene;
    Text& text = scene.create_object("label").add_component<Text>();
    text.set_text("<link=a>x</link>");
    // This first read matters: the checks below would then catch a layout kept from the old
    // setting.
    EXPECT_EQ(text.layout().lines[0].text, "x");
    text.set_rich_text(false);
    EXPECT_EQ(text.parsed().shown, "<link=a>x</link>");
    EXPECT_EQ(text.layout().lines[0].text, "<link=a>x</link>");
    EXPECT_TRUE(text.layout().link_regions.empty());
    text.set_rich_text(true);
    EXPECT_EQ(text.layout().lines[0].text, "x");
}
