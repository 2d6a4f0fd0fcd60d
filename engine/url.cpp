/*
 * Encodes and decodes link text and passes links to the installed opener. open() records the link,
 * checks its scheme, then logs it or calls the opener. The record, the opener and the failure flag
 * are static state shared by these functions without a lock, so they belong on one thread.
 */
#include "engine/url.hpp"

#include <cctype>

#include "engine/log.hpp"

namespace engine::url {

namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool& failure_logged() {
    static bool logged = false;
    return logged;
}

Opener& installed_opener() {
    static Opener opener;
    return opener;
}

std::vector<std::string>& opened_links() {
    static std::vector<std::string> links;
    return links;
}

}  // namespace

std::string percent_encode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            // High half first: "/" is 0x2F and becomes %2F. The unsigned copy keeps both indexes
            // within 0 to 15.
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // A digit past the end counts as invalid, so "%4" at the end fails, while "%41" gives 4 *
        // 16 + 1 = 65, "A".
        const int hi = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

bool may_open(std::string_view link) {
    const auto colon = link.find(':');
    if (colon == std::string_view::npos) return false;
    // Everything before the first colon must match, so a leading space is enough to refuse a link.
    const std::string_view scheme = link.substr(0, colon);
    return same_letters(scheme, "https") || same_letters(scheme, "http") || same_letters(scheme, "mailto");
}

void open(const std::string& link) {
    // Recorded before the check, so opened() lists refused links too.
    opened_links().push_back(link);
    if (!may_open(link)) {
        log::warning("open url, refused, not a web or mail link: " + link);
        return;
    }
    if (!installed_opener()) {
        log::info("open url: " + link);
        return;
    }
    std::string error;
    // The opener is called first; the flag silences only the log, and links are still tried after
    // a failure.
    if (installed_opener()(link, error) || failure_logged()) return;
    failure_logged() = true;
    log::warning("open url, the system could not open " + link + ", ex: " + error);
}

void set_opener(Opener opener) {
    installed_opener() = std::move(opener);
    failure_logged() = false;
}
const std::vector<std::string>& opened() { return opened_links(); }
void clear_opened() { opened_links().clear(); }

}  // namespace engine::url
