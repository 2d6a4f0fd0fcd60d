#pragma once
// Analytics events. Until the two analytics clients are built no event is sent.
#include <cstdint>

#include "save/game_mode.hpp"
#include "engine/component.hpp"
#include "services/ui_window_name.hpp"


class AnalyticsManager : public engine::Component {
public:
    // The code sent with "hint".
    enum class EventHint : int32_t { HintPressed = 0, HintYes = 1, HintNo = 2 };


    void event_level_start(GameMode game_mode, int level_id);
    void event_level_end(GameMode game_mode, int level_id, bool is_successful, float time_played_seconds,
                         uint32_t touches, uint32_t hints);
    void event_window_opened(UIWindowName window);
    void event_hint(EventHint code);
    void event_restart();
};
