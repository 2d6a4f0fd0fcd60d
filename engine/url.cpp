/*
 * Percent-encodes and decodes link text, decides which links may go out, and passes the accepted
 * ones to a replaceable opener. open() records the request, tests its scheme, and only then looks
 * for an opener. The stricter test for links from content files is a separate call that builds on
 * the same scheme test and adds the address and query checks; open() does not run it. The opener,
 * the failure flag and the list of requested links are process-wide and used without a lock, so
 * the functions touching them belong on one thread.
 */
#include "engine/url.hpp"

#include <algorithm>
#include <cctype>

#include "engine/log.hpp"

namespace engine::url {

namespace {

bool is_unreserved(unsigned char c) {
    // Compares ASCII ranges directly, so the locale has no say and bytes from 0x80 up are always
    // encoded.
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
    // Equal lengths are needed before the loop, which indexes both texts with one counter.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// C0 controls, DEL, and the C1 controls as UTF-8 (U+0080 to U+009F); the length of the one at
// the position, 0 when there is none.
size_t control_at(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return 1;
    // A C1 control takes two bytes in UTF-8: C2 85 gives 2, while C2 A9, a printable sign, gives
    // 0. A C2 at the very end of the text also gives 0.
    if (c == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

bool has_control(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (control_at(text, i) > 0) return true;
    return false;
}

bool starts_with_letters(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && same_letters(text.substr(0, prefix.size()), prefix);
}

// The problem of a mail link's query ("subject=...&body=..."), or nothing.
std::optional<std::string> mail_query_problem(std::string_view query) {
    size_t start = 0;
    // The bound includes query.size() so that an empty last field is visited too. For
    // "subject=a&body=b" (16 bytes) the fields start at 0 and 10, then start becomes 17 and the
    // loop ends.
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view field = query.substr(start, end - start);
        // Without "=", find gives npos and the whole field is the name, so a bare "subject"
        // passes. Empty fields, as in "subject=a&&body=b", are skipped.
        const std::string_view name = field.substr(0, field.find('='));
        if (!field.empty() && !same_letters(name, "subject") && !same_letters(name, "body"))
            return "a mail link may carry only a subject and a body";
        start = end + 1;
    }
    return std::nullopt;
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
    // Three bytes for each input byte is the worst case, so the appends never reallocate.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // The unsigned value keeps both table indexes within 0 to 15. The byte 0xC3 gives
        // digits[12] and digits[3], hence "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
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
        // A digit past the end counts as -1, like a wrong one, so "%4" at the end of the text
        // fails the whole decoding.
        const int hi = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, the byte for "/". A "+" is copied as it stands, not turned
        // into a space.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

bool may_open(std::string_view link) {
    const auto colon = link.find(':');
    if (colon == std::string_view::npos) return false;
    // Only the text before the first colon is judged, and it must match in full: " https:" with a
    // leading space is refused.
    const std::string_view scheme = link.substr(0, colon);
    return same_letters(scheme, "https") || same_letters(scheme, "http") || same_letters(scheme, "mailto");
}

bool is_plain_mail_address(std::string_view address) {
    if (address.empty() || address.size() > max_mail_address_length || has_control(address)) return false;
    const size_t at = address.find('@');
    // The npos test has to come before at + 1, which would wrap to 0 for a missing "@".
    if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos)
        return false;
    // Braces too: the mail link is filled in by its "{0}" and "{1}" places.
    return address.find_first_of("?&#,;%{} \t\n\v\f\r") == std::string_view::npos;
}

std::optional<std::string> content_link_problem(std::string_view link) {
    if (link.size() > max_content_link_length)
        return "longer than " + std::to_string(max_content_link_length) + " characters";
    if (has_control(link)) return std::string("holds a control character");
    if (!may_open(link)) return std::string("not a web or mail link");
    // Web links are done here; the remaining checks concern mail links only.
    if (!starts_with_letters(link, "mailto:")) return std::nullopt;
    // 7 is the length of "mailto:". For "mailto:a@b?subject=Hi" the rest is "a@b?subject=Hi",
    // question is 3, the address is "a@b" and the query is "subject=Hi".
    const std::string_view rest = link.substr(7);
    if (rest.find('#') != std::string_view::npos) return std::string("a mail link may carry only a subject and a body");
    const size_t question = rest.find('?');
    if (!is_plain_mail_address(rest.substr(0, question))) return std::string("not a plain mail address");
    // Must precede the next line: npos + 1 wraps to 0, and the address itself would then be read
    // as a query.
    if (question == std::string_view::npos) return std::nullopt;
    return mail_query_problem(rest.substr(question + 1));
}

std::string printable(std::string_view text, size_t max_bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    // The limit counts output bytes and is tested before each step, so an escape begun below it is
    // still written whole. A two-byte control takes eight characters and can pass max_bytes by up
    // to seven, before the "..." is added.
    for (; i < text.size() && out.size() < max_bytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t control = control_at(text, i);
        if (control == 0) {
            out.push_back(text[i]);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            for (size_t k = 0; k < control; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                out += "\\x";
                out.push_back(digits[byte >> 4]);
                out.push_back(digits[byte & 0x0F]);
            }
            // The loop's own increment covers the first byte of the control, so only the extra
            // byte of a C1 control is skipped here.
            i += control - 1;
        }
    }
    if (i < text.size()) {
        // Not in the middle of a UTF-8 letter.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
        // The loop above removed the trailing continuation bytes; this removes their lead byte.
        // The last multi-byte letter thus goes entirely, whether or not it had fitted. Escapes are
        // ASCII and stay.
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
        out += "...";
    }
    return out;
}

void open(const std::string& link) {
    // Recorded before the scheme test, so refused links appear in opened() as well.
    opened_links().push_back(link);
    if (!may_open(link)) {
        log::warning("open url, refused, not a web or mail link: " + printable(link));
        return;
    }
    // An empty std::function tests false; calling it would throw.
    if (!installed_opener()) {
        log::info("open url: " + printable(link, max_content_link_length * 2));
        return;
    }
    std::string error;
    // The opener runs on every call; the flag is read only after a failure and silences just the
    // warning.
    if (installed_opener()(link, error) || failure_logged()) return;
    failure_logged() = true;
    log::warning("open url, the system could not open " + printable(link) + ", ex: " + printable(error));
}

void set_opener(Opener opener) {
    installed_opener() = std::move(opener);
    // A new opener gets its own first warning.
    failure_logged() = false;
}
// This is the live list, not a copy: later calls to open() or clear_opened() change what the
// caller holds.
const std::vector<std::string>& opened() { return opened_links(); }
void clear_opened() { opened_links().clear(); }

}  // namespace engine::url
