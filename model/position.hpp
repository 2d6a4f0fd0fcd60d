#pragma once
// A cell address on a board: x = column (0 at the left), y = row (0 at the top).
#include <cstdint>
#include <string>

namespace model {

struct Position {
    int32_t x = 0;
    int32_t y = 0;

    constexpr bool operator==(const Position&) const = default;
};

// "(x, y)", for logs and test messages.
std::string to_text(Position position);

}  // namespace model
