// The contact mail link: whatever the system reports, the mail client gets back the exact subject
// and body, and the address stays as written.
#include <gtest/gtest.h>

#include <map>

#include "engine/url.hpp"
#include "ui/contact_mail.hpp"

namespace {

// Only the model and the language vary; the other fields are fixed, so the expected subject is the
// same for every case.
engine::SystemInfo info_with(std::string device_model, std::string language = "English") {
    return {"Ombrevane", "1.0", "1.0", std::move(language), "Linux 6.1.0-13-amd64", std::move(device_model)};
}

// The query parameters of a mailto link, decoded; an entry "!" marks a malformed link.
std::map<std::string, std::string> query_of(const std::string& link, std::string& address) {
    std::map<std::string, std::string> out;
    const auto question = link.find('?');
    if (link.rfind("mailto:", 0) != 0 || question == std::string::npos) return {{"!", link}};
    address = link.substr(7, question - 7);
    size_t start = question + 1;
    // The end is capped at the link's length, so after the last pair the start lies one past it
    // and the loop stops. With "<=", a trailing "&" still yields an empty pair, which has no "="
    // and marks the link malformed.
    while (start <= link.size()) {
        const auto end = std::min(link.find('&', start), link.size());
        const std::string pair = link.substr(start, end - start);
        const auto eq = pair.find('=');
        // A bare "#" would begin the fragment, and the rest of the body would no longer belong to
        // the query.
        if (eq == std::string::npos || link.find('#') != std::string::npos) return {{"!", link}};
        const auto value = engine::url::percent_decode(pair.substr(eq + 1));
        if (!value) return {{"!", link}};
        // Splitting comes before decoding, so an encoded "&" or "=" inside a value cannot be taken
        // for a separator.
        out[pair.substr(0, eq)] = *value;
        start = end + 1;
    }
    return out;
}

TEST(ContactMail, SubjectAndBodyComeBackWholeFromTheLink) {
    const std::string templ = contact_mail::link_template("hello@ombrevane.example");
    ASSERT_EQ(templ, "mailto:hello@ombrevane.example?subject={0}&body={1}");
    // The cases hold characters that have a meaning in a link, and a model that spells the
    // placeholders themselves, which must not be filled in a second time. The "Français" literal
    // is split because a hex escape would otherwise take the following "a" as another digit.
    const engine::SystemInfo cases[] = {
        info_with("Pixel 7"),
        info_with("R&D Board #5 rev?2 100%"),
        info_with("Tab {1} + {0}", "Fran\xC3\xA7" "ais"),
        info_with(""),
    };
    for (const engine::SystemInfo& info : cases) {
        SCOPED_TRACE(info.device_model);
        const std::string link = contact_mail::fill_link(templ, info);
        std::string address;
        const auto query = query_of(link, address);
        ASSERT_EQ(query.count("!"), 0u) << link;
        EXPECT_EQ(address, "hello@ombrevane.example");
        // A bare "&" from "R&D" would have split the body and changed this count or failed the
        // parse.
        ASSERT_EQ(query.size(), 2u) << link;
        EXPECT_EQ(query.at("subject"), "App Ombrevane, Version 1.0.");
        EXPECT_EQ(query.at("body"), contact_mail::body(info));
        EXPECT_EQ(link.find(' '), std::string::npos) << link;
    }
}

TEST(ContactMail, BodyListsTheDeviceInOneHtmlTable) {
    EXPECT_EQ(contact_mail::body(info_with("R&D #5")),
              "<table><tr><th>Information for developer:</th></tr><tr><td>App:</td><td>Ombrevane</td></tr>"
              "<tr><td>Version:</td><td>1.0</td></tr><tr><td>Engine Version:</td><td>1.0</td></tr>"
              "<tr><td>System Language:</td><td>English</td></tr><tr><td>OS:</td><td>Linux 6.1.0-13-amd64</td></tr>"
              "<tr><td>Device Model:</td><td>R&D #5</td></tr></table>");
}

TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(engine::url::percent_encode("Az09-._~"), "Az09-._~");
    // A space becomes %20 and a plus sign %2B, so a reader that takes "+" for a space changes
    // nothing.
    EXPECT_EQ(engine::url::percent_encode("a b&c#d?e%f+g/h<i>"), "a%20b%26c%23d%3Fe%25f%2Bg%2Fh%3Ci%3E");
    // Encoding goes byte by byte: one accented letter is two UTF-8 bytes and gives two escapes.
    EXPECT_EQ(engine::url::percent_encode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(engine::url::percent_decode("%c3%A9%20x"), "\xC3\xA9 x");
    // A percent sign without two hex digits after it makes the whole decoding fail and is not
    // passed through as text.
    for (const char* bad : {"%", "%4", "%G1", "abc%2"}) EXPECT_FALSE(engine::url::percent_decode(bad)) << bad;
}

TEST(SystemInfo, LanguageNamesFromLocales) {
    // The territory, encoding and modifier after the language code make no difference. An empty
    // locale counts as English, while an unlisted code gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"}, {"de", "German"}, {"C", "English"}, {"C.UTF-8", "English"},
        {"POSIX", "English"},      {"", "English"},  {"xx_YY", "Unknown"}, {"pt_BR@euro", "Portuguese"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(engine::language_name_of_locale(locale), name) << locale;
}

}  // namespace
