#pragma once
// The in-game window: level, moves and time labels and the metrics panel. Until it is built the
// labels are shown nowhere.
#include <cstdint>
#include "engine/component.hpp"

class Components;

class UIControllerGame : public engine::Component {
public:
    Components* _components = nullptr;

    void set_game_label_level_number_text(int level_number);
    void set_game_label_level_touches_text(uint32_t touches);
    void set_game_label_level_time_text(int minutes, int seconds);
    void game_panel_metrics_show(bool is_show);
    void set_enabled_to_game_item_clear_image(bool is_enabled);
};
