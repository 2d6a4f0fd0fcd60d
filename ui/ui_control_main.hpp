#pragma once
// The main menu: the buttons that start playing a level pack, the level list, settings and
// achievements buttons, the difficulty slider, a one-line news text and the promotional board.
#include <array>
#include <string>

#include "engine/component.hpp"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class UIRegistry;
class PromotionalBoard;

class UIControlMain : public engine::Component {
public:
    UIControlMain();

    UIRegistry* _components = nullptr;
    // Set by the scene.
    engine::Slider* _slider_difficulty = nullptr;
    engine::Text* _news_message_on_main_window = nullptr;
    PromotionalBoard* _promotional_board = nullptr;
    struct PackButton {
        engine::Button* button = nullptr;
        engine::Text* caption = nullptr;
    };
    std::array<PackButton, 5> _pack_buttons{};  // one per game mode

    // Button handlers; each plays the click sound first.
    void button_main_levels();
    void button_main_configurations();
    void button_main_achievements();
    // The first pack's button; the flow resumes the pack by its own rule and does not use `level`.
    void button_main_select_level_for_dorrimac(int level);
    // The button of pack `game_mode`.
    void button_main_select_level_for_vextrel(int game_mode);

    // The slider's value change (no click sound).
    void slider_main_difficulty_change_from_ui(float difficulty_normalized);
    // Shows the saved difficulty on the slider (start-up).
    void slider_main_difficulty_update(float new_value);
    void update_news_message();
    // The window manager calls it each time the main menu opens.
    void update_promotional_message();
    // A pack whose levels did not load: its button stops reacting and says why in a few words.
    void pack_button_unavailable(int game_mode, const std::string& reason);

    static constexpr size_t news_message_count = 22;
    const std::array<std::string, news_message_count>& news_messages() const { return _news_message; }

private:
    void start_playing(int game_mode, int level);

    std::array<std::string, news_message_count> _news_message;
};
