/*
 * Turns floating-point numbers into text and fills numbered placeholders in a pattern. The
 * arguments reach format_placeholders already converted, so it deals with strings alone.
 */
#include "engine/text_format.hpp"

#include <charconv>
#include <cmath>

namespace engine {

// Not-a-number and the infinities are handled first, because to_chars would write them as "nan"
// and "inf".
std::string to_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string to_text(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string format_placeholders(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i + 1);
            // The closing brace must leave at least one character between, so "{}" is copied as it
            // stands.
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                const auto digits = pattern.substr(i + 1, close - i - 1);
                const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The number must fill the braces: "{1}" is replaced, "{1:x}" is not. On failure
                // just the brace is copied and the scan goes on behind it.
                if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace engine
