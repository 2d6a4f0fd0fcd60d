#pragma once
// A light of the scene. The drawing is unlit, so a light is only held and read: nothing draws it.
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Light : public Cloneable<Light> {
public:
    Color _color = Color::white();
    float _intensity = 1.0f;
};

}  // namespace engine
