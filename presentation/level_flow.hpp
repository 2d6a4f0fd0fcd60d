#pragma once
// What the presentation (and the windows above it) ask of the level being played. The level flow
// implements it; the scene hands it over through the registry.
#include "save/game_mode.hpp"

class LevelFlow {
public:
    virtual GameMode game_mode_get_current() const = 0;
    virtual int level_get_current() const = 0;
    virtual bool is_there_level_loaded() const = 0;
    virtual bool is_level_completed() const = 0;
    virtual bool is_holding_game_for_animation() const = 0;
    virtual void before_hint(bool is_need_to_lock_and_unlock_items_and_ui) = 0;
    virtual void hint(bool is_need_to_lock_and_unlock_items_and_ui) = 0;

    virtual ~LevelFlow() = default;
};
