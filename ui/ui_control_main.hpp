#pragma once
// The main menu. Until it is built there is no difficulty slider to show the value and no
// promotional board to show.

#include "engine/component.hpp"

class Components;

class UIControlMain : public engine::Component {
public:
    Components* _components = nullptr;

    void slider_main_difficulty_update(float difficulty_normalized);
    void update_promotional_message() {}
};
