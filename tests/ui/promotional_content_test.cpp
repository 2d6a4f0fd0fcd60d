// The promotional board's content file: good entries are read in order, bad ones are left out with
// an error line that names the file and the entry, and nothing throws.
#include <gtest/gtest.h>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "ui/promotional_content.hpp"

namespace {

TEST(PromotionalContent, ReadsEntriesAndLeavesOutMalformedOnes) {
    engine::log::clear_capture();
    const auto content = promotional_board_content_parse(R"({
        "store_link": "https://store.example/a",
        "entries": [
            {"name": "A", "link": "https://store.example/a", "messages": ["m1", "m2"], "images": ["a.png"]},
            {"name": "B", "link": 7},
            "not an entry",
            {"name": "C", "messages": ["only text", 3]},
            {"name": "D"}
        ]})", "board.json");
    EXPECT_EQ(content.store_link, "https://store.example/a");
    ASSERT_EQ(content.entries.size(), 2u);
    EXPECT_EQ(content.entries[0].name, "A");
    EXPECT_EQ(content.entries[0].messages, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(content.entries[0].image_files, (std::vector<std::string>{"a.png"}));
    // An entry with nothing to show is kept: the board copes with it.
    EXPECT_EQ(content.entries[1].name, "D");
    EXPECT_TRUE(content.entries[1].link.empty());
    ASSERT_EQ(content.errors.size(), 3u);
    EXPECT_EQ(content.errors[0], "PromotionalContent, board.json, entry 1: \"link\" is not text.");
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "board.json, entry 3"));
}

// A picture path that could lead out of the content folder is never tried as a file: it is named in
// an error line and left out; the entry keeps its other pictures.
TEST(PromotionalContent, PicturesOutsideTheContentFolderAreRefused) {
    engine::log::clear_capture();
    const auto content = promotional_board_content_parse(R"({"entries": [{"name": "A", "messages": ["m"], "images": [
        "ui/a.png", "../../../etc/passwd", "/etc/passwd", "ui/../../b.png", "", "ui/./c.png"]}]})",
                                                         "board.json");
    ASSERT_EQ(content.entries.size(), 1u);
    EXPECT_EQ(content.entries[0].image_files, (std::vector<std::string>{"ui/a.png", "ui/./c.png"}));
    ASSERT_EQ(content.errors.size(), 4u);
    EXPECT_EQ(content.errors[0], "PromotionalContent, board.json, entry 0: picture \"../../../etc/passwd\" is not a path "
                                 "inside the content folder; left out.");
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::error, "picture \"/etc/passwd\" is not a path"));
    EXPECT_NE(content.errors[2].find("\"ui/../../b.png\""), std::string::npos);
    EXPECT_NE(content.errors[3].find("picture \"\""), std::string::npos);
}

TEST(PromotionalContent, UnreadableFilesGiveNothing) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{ not json", "PromotionalContent, f.json: not valid JSON."},
        {"[1, 2]", "PromotionalContent, f.json: not a JSON object."},
        {R"({"store_link": "x"})", "PromotionalContent, f.json: \"entries\" is missing or not a list."},
    };
    for (const auto& c : cases) {
        const auto content = promotional_board_content_parse(c.text, "f.json");
        EXPECT_TRUE(content.entries.empty()) << c.text;
        ASSERT_EQ(content.errors.size(), 1u) << c.text;
        EXPECT_EQ(content.errors[0], c.error);
    }
    const auto missing = promotional_board_content_load("/nonexistent/promotional_board.json");
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_EQ(missing.errors.at(0), "PromotionalContent, promotional_board.json: cannot be read.");
    EXPECT_TRUE(contact_content_parse(R"({"contact_address": 5})", "c.json").contact_address.empty());
}

// The committed content: every entry has messages and pictures that load, and a contact address.
TEST(PromotionalContent, CommittedContentIsWhole) {
    engine::assets::set_folder(OMBREVANE_SOURCE_DIR "/assets");
    const auto content = promotional_board_content_load(engine::assets::path("ui/promotional_board.json"));
    EXPECT_TRUE(content.errors.empty());
    EXPECT_GE(content.entries.size(), 1u);
    for (const auto& entry : content.entries) {
        EXPECT_FALSE(entry.messages.empty()) << entry.name;
        EXPECT_FALSE(entry.image_files.empty()) << entry.name;
        for (const auto& file : entry.image_files) EXPECT_TRUE(engine::load_texture(file)) << file;
    }
    const auto contact = contact_content_load(engine::assets::path("ui/contact.json"));
    EXPECT_TRUE(contact.errors.empty());
    EXPECT_NE(contact.contact_address.find('@'), std::string::npos);
}

}  // namespace
