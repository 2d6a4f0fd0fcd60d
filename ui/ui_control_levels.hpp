#pragma once
// The level list window. The flow does not call it yet; it is listed in the registry.

class Components;

class UIControlLevels {
public:
    Components* _components = nullptr;
};
