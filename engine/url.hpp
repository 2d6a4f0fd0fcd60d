#pragma once
// Links the game hands to the system: percent-encoding of the parts put into a link (a mail
// subject, a body), and the system's URL opener. On the desktop the opener only logs the link
// ("open url: ..."); the program or a test may install its own.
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

// Hands a link to the system (main thread). Every opened link is also kept in order until
// clear_opened(), so tests can read what would have opened.
void open(const std::string& link);
using Opener = std::function<void(const std::string& link)>;
// Replaces the default opener (nullptr: back to the default, which logs the link).
void set_opener(Opener opener);
const std::vector<std::string>& opened();
void clear_opened();

}  // namespace engine::url
