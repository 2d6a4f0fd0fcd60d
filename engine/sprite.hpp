#pragma once
// A sprite: a picture (a PNG under the assets folder, or a picture the back end generated under a
// name) and the region of it to show. An empty picture name is "no sprite".
#include <string>

namespace engine {

struct Sprite {
    std::string picture;
    // Region in picture pixels (origin top left); a zero width or height takes the whole picture.
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return picture.empty(); }
    explicit operator bool() const { return !empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
