#pragma once
// The contact mail of the settings window. Until it is built there is no mail to prepare.

#include "engine/component.hpp"

class UIRegistry;

class ContactUs : public engine::Component {
public:
    UIRegistry* _components = nullptr;

    void init() {}
};
