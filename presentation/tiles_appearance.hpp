#pragma once
// Tile themes and per-tile looks. Until they are built the tiles keep their default look.
#include <cstdint>

class Components;

class TilesAppearance {
public:
    Components* _components = nullptr;

    void init();
};
