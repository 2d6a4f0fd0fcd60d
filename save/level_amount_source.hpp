#pragma once
// The number of levels of each game mode, which sizes every mode's score array. The level flow
// (LevelsManager) supplies it from the authored level packs.
#include <cstdint>

#include "save/game_mode.hpp"

class LevelAmountSource {
public:
    virtual uint32_t level_get_amount(GameMode game_mode) const = 0;

protected:
    ~LevelAmountSource() = default;
};
