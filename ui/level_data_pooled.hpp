#pragma once
// One level of the level list: its number as shown, its victories and attempts, what a touch on
// its cell does and the cell button's look. Records are compared by identity (shared pointers),
// so a refill with new records reaches every cell in view.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui_selectable.hpp"

struct LevelDataPooled {
    uint32_t _level_index = 0;  // the level index + 1
    uint32_t _levels_won = 0;
    uint32_t _levels_played = 0;
    std::function<void()> _action_on_click;
    engine::ColorBlock _color_block;
    bool _is_enabled = true;
};

using LevelDataPooledRef = std::shared_ptr<LevelDataPooled>;
