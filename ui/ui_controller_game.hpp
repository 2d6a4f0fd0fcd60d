#pragma once
// The in-game window: level number, moved tiles and play time on the metrics panel (coloured by
// the level pack), the hint with its advertisement approval pop-up, and the menu, restart,
// settings, next, help and tile-drawer buttons. The board is shown exactly while this component is
// enabled, so it sits on the window's object and the board follows the window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "save/game_mode.hpp"
#include "services/advertisements_controller.hpp"

namespace engine {
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace engine
class UIRegistry;

class UIControllerGame : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    engine::Text* _game_label_level_number_text = nullptr;
    engine::Text* _game_label_level_touches_text = nullptr;
    engine::Text* _game_label_level_time_text = nullptr;
    std::vector<engine::Image*> _game_metrics_icons;
    std::array<engine::Color, game_modes_amount> _default_color_for_game_mode{};
    engine::Button* _game_hint_button = nullptr;
    engine::Button* _game_menu_button = nullptr;
    engine::Button* _game_restart_button = nullptr;
    engine::Button* _game_configurations_button = nullptr;
    engine::Button* _game_next_button = nullptr;
    engine::Button* _game_drawer_add = nullptr;
    engine::Button* _game_drawer_remove = nullptr;
    engine::Button* _game_help = nullptr;
    engine::Image* _game_item_clear_image = nullptr;
    engine::SceneObject* _game_popup_hint_approval = nullptr;
    engine::SceneObject* _game_popup_hint_warning = nullptr;
    engine::SceneObject* _game_panel_metrics = nullptr;
    engine::SceneObject* _game_popup_confirm_tile_remove = nullptr;

    // Called by the game flow.
    void set_game_label_level_number_text(int level_number);
    void set_game_label_level_touches_text(uint32_t touches);
    void set_game_label_level_time_text(int minutes, int seconds);
    void game_panel_metrics_show(bool is_show);
    void set_enabled_to_game_item_clear_image(bool is_enabled);
    void show_hint_commercial_approval(bool is_show);
    void show_hint_commercial_warning(bool is_show);
    // The control lock; only the window manager calls it.
    void game_user_control_change(bool is_lock);

    // Buttons.
    void button_game_menu();
    void button_game_restart();
    void button_game_configurations();
    void button_game_hint();
    void button_game_hint_approval_yes();
    void button_game_hint_approval_no();
    void button_game_hint_warning_ok();
    void button_game_next();
    void button_game_drawer_add();
    void button_game_drawer_remove();
    void button_game_drawer_remove_yes();
    void button_game_drawer_remove_no();

    void on_enable() override;
    void on_disable() override;

private:
    void callback_from_button_game_restart(AdvertisementsController::ADSLoadingStatus status);
    void board_show(bool is_show);
};

// The time label's text: "m:ss" from the first minute on, the seconds alone before it.
std::string game_time_label_text(int minutes, int seconds);
