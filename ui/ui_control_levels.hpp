#pragma once
// The level list window. Until it is built there is no list to fill.

#include "engine/component.hpp"
#include "save/game_mode.hpp"

class UIRegistry;

class UIControlLevels : public engine::Component {
public:
    UIRegistry* _components = nullptr;

    void init_levels_content(bool /*is_force_update*/, GameMode /*game_mode*/) {}
};
