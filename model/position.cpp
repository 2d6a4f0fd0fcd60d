/*
 * Column comes first: x = 3, y = 1 gives "(3, 1)".
 */
#include "model/position.hpp"

namespace model {

std::string to_text(Position position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ")";
}

}  // namespace model
