#pragma once
// Snapshot of the running level, as the level flow gives it to the analytics events.
#include <cstdint>

#include "save/game_mode.hpp"

struct CurrentLevelData {
    GameMode _game_mode = GameMode::OmbrevaneOne;
    int _level_id = -1;
    uint32_t _play_time_in_milliseconds = 0;
    uint32_t _touches_amount = 0;
    uint32_t _hints_used = 0;
};
