#pragma once
// The help window. The flow does not call it yet; it is listed in the registry.

#include "engine/component.hpp"

class UIRegistry;

class UIControllerHelp : public engine::Component {
public:
    UIRegistry* _components = nullptr;
};
