#pragma once
// The commercial-break count-down window. The flow does not call it yet; it is listed in the registry.

class Components;

class UIControllerBeforeAds {
public:
    Components* _components = nullptr;
};
