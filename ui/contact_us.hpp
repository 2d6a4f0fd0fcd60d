#pragma once
// The contact mail of the settings window. The flow does not call it yet; it is listed in the registry.

class Components;

class ContactUs {
public:
    Components* _components = nullptr;
};
