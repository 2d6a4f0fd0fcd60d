#pragma once
// The level list window. The flow does not call it yet; it is listed in the registry.

#include "engine/component.hpp"

class Components;

class UIControlLevels : public engine::Component {
public:
    Components* _components = nullptr;
};
