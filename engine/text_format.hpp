#pragma once
// format_text("board_create, vertical {0}, horizontal {1}.", 7, 9): numbered placeholders as the
// log lines write them. Arguments are turned into text by to_text; a placeholder with no argument
// stays as written.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string to_text(double value);  // shortest form that reads back the same ("0.5", "12")
std::string to_text(float value);  // shortest form of the float itself: 0.35f gives "0.35"
inline std::string to_text(bool value) { return value ? "True" : "False"; }
inline std::string to_text(std::string_view value) { return std::string(value); }
inline std::string to_text(const std::string& value) { return value; }
inline std::string to_text(const char* value) { return value; }
template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string to_text(T value) {
    return std::to_string(value);
}

std::string format_placeholders(std::string_view pattern, const std::vector<std::string>& args);

template <typename... Args>
std::string format_text(std::string_view pattern, const Args&... args) {
    return format_placeholders(pattern, std::vector<std::string>{to_text(args)...});
}

}  // namespace engine
