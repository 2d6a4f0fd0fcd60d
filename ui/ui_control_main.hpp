#pragma once
// The main menu. Until it is built there is no difficulty slider to show the value.

class Components;

class UIControlMain {
public:
    Components* _components = nullptr;

    void slider_main_difficulty_update(float difficulty_normalized);
};
