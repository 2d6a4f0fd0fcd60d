#pragma once
// The number of levels of each game mode, which sizes every mode's score array. The level flow
// (LevelsManager) supplies it from the authored level packs. A pack that did not load (a missing or
// damaged file) has no levels to count: its mode's saved scores are kept as they are.
#include <cstdint>

#include "save/game_mode.hpp"

class LevelAmountSource {
public:
    virtual uint32_t level_get_amount(GameMode game_mode) const = 0;
    virtual bool level_pack_is_loaded(GameMode) const { return true; }

protected:
    ~LevelAmountSource() = default;
};
