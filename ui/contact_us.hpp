#pragma once
// The contact mail of the settings window. The flow does not call it yet; it is listed in the registry.

#include "engine/component.hpp"

class Components;

class ContactUs : public engine::Component {
public:
    Components* _components = nullptr;
};
