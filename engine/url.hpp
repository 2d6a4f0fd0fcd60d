#pragma once
// Links the game hands to the system: percent-encoding of the parts put into a link (a mail
// subject, a body), and the system's URL opener. Only web and mail links go out (a content file
// must not be able to start a program). With no opener installed (headless runs, tests, off-screen
// windows) a link is only logged ("open url: ..."); the SDL back end installs the desktop's opener
// while it shows a window.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::url {

// Every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX (upper-case hex), so the text
// can sit in any part of a link, a query value included: a space is %20, "&" is %26, "#" is %23,
// UTF-8 letters are encoded byte by byte.
std::string percent_encode(std::string_view text);
// The reverse; nullopt when a "%" is not followed by two hex digits.
std::optional<std::string> percent_decode(std::string_view text);

// Whether a link may be handed to the system: its scheme is https, http or mailto (any case).
bool may_open(std::string_view link);

// Links written in content files are bounded so that no file can hand the system an endless or
// multi-line link; a mail address is bounded as a mail server bounds it.
inline constexpr size_t max_content_link_length = 2048;
inline constexpr size_t max_mail_address_length = 254;

// An address that goes into a "mailto:" link as it is and names one recipient: one "@" with text
// on both sides, at most 254 characters, and nothing that would start a query or a fragment, add a
// recipient or hide one behind an escape ("?", "&", "#", ",", ";", "%"), no braces (the places the
// mail's subject and body fill), no whitespace and no control characters.
bool is_plain_mail_address(std::string_view address);

// Why a link from a content file may not be opened, or nothing when it may: at most 2,048
// characters, no control characters, a link may_open takes; a "mailto:" link goes to a plain
// address and carries only "subject" and "body".
std::optional<std::string> content_link_problem(std::string_view link);

// The text as it may appear inside one log line: control characters written as \n, \r, \t or
// \xNN, and a text longer than max_bytes cut there and marked with "...".
std::string printable(std::string_view text, size_t max_bytes = 160);

// Hands a link to the system (main thread). Every link asked for is also kept in order until
// clear_opened(), so tests can read what would have opened. A link may_open refuses is logged and
// goes no further; the opener's first failure is logged, later ones are not, and the game goes on.
void open(const std::string& link);
// Opens a checked link; false, with the reason in error, when the system could not.
using Opener = std::function<bool(const std::string& link, std::string& error)>;
// Replaces the opener (nullptr: none, the link is only logged).
void set_opener(Opener opener);
const std::vector<std::string>& opened();
void clear_opened();

}  // namespace engine::url
