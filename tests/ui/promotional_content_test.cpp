// The promotional board's content file: good entries are read in order, bad ones are left out with
// an error line that names the file and the entry, and nothing throws.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "ui/contact_mail.hpp"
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
        {R"({"store_link": "https://store.example/x"})", "PromotionalContent, f.json: \"entries\" is missing or not a list."},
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

// Every link a content file gives is one the system may be handed, and the contact mail goes to one
// plain address: anything else is refused with one error line (a newline in the value does not
// split it) and the field is left empty, so no link is opened and no mail is built from it.
TEST(PromotionalContent, LinksAndTheContactAddressAreCheckedBeforeUse) {
    enum class Field { contact_address, rate_link, store_link, entry_link };
    struct Case {
        Field field;
        std::string value;
        bool kept;
    };
    const std::string store = "https://store.example/";
    const std::vector<Case> cases{
        {Field::contact_address, "hello@ombrevane.example", true},
        {Field::contact_address, "\xC3\xA9t\xC3\xA9@exemple.example", true},
        {Field::contact_address, std::string(244, 'a') + "@x.example", true},  // 254 characters
        {Field::contact_address, std::string(245, 'a') + "@x.example", false},
        {Field::contact_address, "", true},  // no address: no mail, nothing to report
        {Field::contact_address, "hello@x.example?cc=boss@x.example&bcc=all@x.example", false},
        {Field::contact_address, "hello@x.example&body=x", false},
        {Field::contact_address, "hello@x.example#top", false},
        {Field::contact_address, "hello@x.example,boss@x.example", false},
        {Field::contact_address, "hello@x.example;boss@x.example", false},
        {Field::contact_address, "hello%3Fcc%3Dboss@x.example", false},
        {Field::contact_address, "hello world@x.example", false},
        {Field::contact_address, "hello@x.example\nBcc: boss@x.example", false},
        {Field::contact_address, "hello@x.example\xC2\x85", false},  // a control character in UTF-8
        {Field::contact_address, "hello.example", false},
        {Field::contact_address, "hello@x@example", false},
        {Field::contact_address, "a{0}@b.example", false},  // the subject would land inside the address
        {Field::contact_address, "hello@x.example}", false},
        {Field::rate_link, store + "app?id=1&ref=menu#top", true},
        {Field::rate_link, store + std::string(2048 - store.size(), 'a'), true},
        {Field::rate_link, store + std::string(2049 - store.size(), 'a'), false},
        {Field::rate_link, store + "a\tb", false},
        {Field::rate_link, store + "a\x7F", false},
        {Field::rate_link, "", true},
        {Field::store_link, "file:///etc/passwd", false},
        {Field::store_link, "javascript:alert(1)", false},
        {Field::entry_link, "mailto:friend@x.example", true},
        {Field::entry_link, "mailto:friend@x.example?subject=Try%20it&body=Fun%0Afor%20all", true},
        {Field::entry_link, "MAILTO:friend@x.example?Subject=Try&BODY=x", true},
        {Field::entry_link, "mailto:friend@x.example?attach=/home/player/.ssh/id_rsa", false},
        {Field::entry_link, "mailto:friend@x.example?subject=x&cc=boss@x.example", false},
        {Field::entry_link, "mailto:friend@x.example?subject=x#body=y", false},
        {Field::entry_link, "mailto:friend@x.example,boss@x.example?subject=x", false},
        {Field::entry_link, "mailto:?subject=x", false},
        {Field::entry_link, "mailto:friend@x.example?subject=a\r\nBcc:%20boss", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::log::clear_capture();
        nlohmann::json file = nlohmann::json::object();
        std::string read;
        std::vector<std::string> errors;
        if (c.field == Field::contact_address || c.field == Field::rate_link) {
            file[c.field == Field::contact_address ? "contact_address" : "rate_link"] = c.value;
            const ContactContent content = contact_content_parse(file.dump(), "contact.json");
            read = c.field == Field::contact_address ? content.contact_address : content.rate_link;
            errors = content.errors;
            if (c.field == Field::contact_address) {
                EXPECT_EQ(contact_mail::link_template(read).empty(), read.empty()) << "the mail of a kept address";
            }
        } else {
            nlohmann::json entry = {{"name", "A"}, {"messages", {"m"}}};
            if (c.field == Field::store_link) file["store_link"] = c.value;
            if (c.field == Field::entry_link) entry["link"] = c.value;
            file["entries"] = nlohmann::json::array({entry});
            const PromotionalBoardContent content = promotional_board_content_parse(file.dump(), "board.json");
            ASSERT_EQ(content.entries.size(), 1u) << "a refused link leaves the entry in";
            read = c.field == Field::store_link ? content.store_link : content.entries[0].link;
            errors = content.errors;
        }
        EXPECT_EQ(read, c.kept ? c.value : "");
        ASSERT_EQ(errors.size(), c.kept ? 0u : 1u);
        // A refused address never becomes a mail link, whoever builds it.
        if (c.field == Field::contact_address && !c.kept) {
            EXPECT_EQ(contact_mail::link_template(c.value), "");
        }
        if (c.kept) continue;
        EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
        const auto lines = engine::log::captured();
        ASSERT_EQ(lines.size(), 1u);
        for (const char ch : lines[0].text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << lines[0].text;
    }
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
