#pragma once
// The speech bubbles of the scene's characters. TextBubbleController shows a new line with a yellow
// flash that fades back to white over about 1.4 s; TextBubbleCustomController only sets the text.
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class TextRenderer;
class SpriteRenderer;
}  // namespace engine

class TextBubbleController : public engine::Component {
public:
    static constexpr engine::Color _color_change{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr engine::Color flash_color{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    engine::TextRenderer* _text_component = nullptr;
    engine::SpriteRenderer* _sprite_renderer = nullptr;
    bool _is_color_update_done = true;

    void text_update(const std::string& new_text);
    // The flash again, the text kept.
    void text_update();
    void on_frame_step() override;
};

class TextBubbleCustomController : public engine::Component {
public:
    engine::TextRenderer* _text_component = nullptr;
    engine::SpriteRenderer* _sprite_renderer = nullptr;

    void text_update(const std::string& new_text);
};
