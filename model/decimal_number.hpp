#pragma once
// Reads a decimal number digit by digit, possibly from several pieces of text (the verifier joins
// the digits of neighbouring tiles). Anything but ASCII digits, or a value above 2^31 - 1, makes the
// number unusable; leading zeros are fine.
#include <cstdint>
#include <limits>
#include <string_view>

namespace model {

class DecimalNumber {
public:
    void append(std::string_view text) {
        for (const char c : text) {
            _has_text = true;
            if (c < '0' || c > '9') {
                _is_valid = false;
                continue;
            }
            if (!_is_valid) continue;
            _value = _value * 10 + static_cast<uint64_t>(c - '0');
            if (_value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) _is_valid = false;
        }
    }
    bool empty() const { return !_has_text; }
    // Non-empty, digits only and within 32 bits.
    bool is_valid() const { return _has_text && _is_valid; }
    int32_t value() const { return static_cast<int32_t>(_value); }

private:
    uint64_t _value = 0;
    bool _has_text = false;
    bool _is_valid = true;
};

}  // namespace model
