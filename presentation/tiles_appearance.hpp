#pragma once
// Tile themes and per-tile looks. Until they are built the tiles keep their default look.
#include <cstdint>
#include "engine/component.hpp"

class Components;

class TilesAppearance : public engine::Component {
public:
    Components* _components = nullptr;

    void init();
};
