#pragma once
// The five level packs. Saved data, the board, the level list and analytics index by it (0..4).
#include <cstdint>

enum class GameMode : int32_t {
    OmbrevaneOne = 0,
    OmbrevaneTwo = 1,
    OmbrevaneThree = 2,
    OmbrevaneFour = 3,
    OmbrevaneFive = 4,
    GAME_MODE_DEFAULT = 0,
    GAME_MODE_FIRST = 0,
    GAME_MODE_LAST = 4,
    GAME_MODES_AMOUNT = 5,
};

constexpr int game_modes_amount = static_cast<int>(GameMode::GAME_MODES_AMOUNT);

constexpr int game_mode_index(GameMode mode) { return static_cast<int>(mode); }
constexpr bool game_mode_is_valid(int index) { return index >= 0 && index < game_modes_amount; }
