#pragma once
// A placement as authored data: position, angle about the view axis, scale and drawing order. The
// timed events place their objects with it and the picture options carry it.
#include <array>

struct BasicTransform {
    std::array<float, 3> position{0.0f, 0.0f, 0.0f};
    float angle = 0.0f;  // degrees about the view axis
    std::array<float, 3> scale{0.0f, 0.0f, 0.0f};
    int order_in_layer = 0;
};
