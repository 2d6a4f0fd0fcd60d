#pragma once
// The commercial-break count-down window. The flow does not call it yet; it is listed in the registry.

#include "engine/component.hpp"

class Components;

class UIControllerBeforeAds : public engine::Component {
public:
    Components* _components = nullptr;
};
