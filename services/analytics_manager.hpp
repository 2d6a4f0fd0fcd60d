#pragma once
// Analytics events. Until the two analytics clients are built no event is sent.
#include <cstdint>

#include "flow/game_mode.hpp"
#include "engine/component.hpp"

class Components;

class AnalyticsManager : public engine::Component {
public:
    Components* _components = nullptr;

    void event_level_start(GameMode game_mode, int level_id);
    void event_level_end(GameMode game_mode, int level_id, bool is_successful, float time_played_seconds,
                         uint32_t touches, uint32_t hints);
};
