#pragma once
// Per-level choice of background and character pictures. Nothing the flow builds calls it yet.

#include "engine/component.hpp"

class Components;

class Shuffler : public engine::Component {
public:
    Components* _components = nullptr;
};
