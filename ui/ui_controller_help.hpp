#pragma once
// The help window. The flow does not call it yet; it is listed in the registry.

class Components;

class UIControllerHelp {
public:
    Components* _components = nullptr;
};
