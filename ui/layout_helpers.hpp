#pragma once
// Small builders for the windows' widgets. Boxes are given from the parent's top left, y down, in
// reference pixels of the 1080 × 1920 canvas, which is how the layouts are drawn up.
#include <array>
#include <functional>
#include <string>

#include "engine/math.hpp"
#include "engine/text_renderer.hpp"
#include "engine/ui_text_layout.hpp"

namespace engine {
class SceneObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace layout {

// The interface's fonts (loaded once; a missing file is logged and the back end's default font is
// used instead): regular and bold for the windows, the display face for the celebration's praise.
engine::FontRef font_regular();
engine::FontRef font_bold();
engine::FontRef font_display();

// The look every window shares: dark translucent bars over the game background, white text.
inline constexpr engine::Color bar_color{0.06f, 0.08f, 0.14f, 0.82f};
inline constexpr engine::Color button_color{0.20f, 0.26f, 0.38f, 1.0f};
inline constexpr engine::Color caption_color{1.0f, 1.0f, 1.0f, 0.72f};
inline constexpr engine::Color accent_color{0.93f, 0.62f, 0.16f, 1.0f};
// One colour per level pack (the main menu's pack buttons, the level list's tabs and cells), dark
// enough for white captions.
inline constexpr std::array<engine::Color, 5> pack_colors{{{0.80f, 0.52f, 0.08f},
                                                           {0.14f, 0.50f, 0.78f},
                                                           {0.22f, 0.60f, 0.28f},
                                                           {0.78f, 0.28f, 0.40f},
                                                           {0.50f, 0.36f, 0.80f}}};

struct Box {
    float x = 0, y = 0, width = 0, height = 0;
};

// An object with a rectangle at the box (or filling the parent with fill()).
engine::SceneObject& element(engine::SceneObject& parent, std::string name, Box box);
engine::SceneObject& fill(engine::SceneObject& parent, std::string name);
// A plain box of one colour; a raycast target only when it should swallow touches.
engine::Image& panel(engine::SceneObject& parent, std::string name, Box box, engine::Color color, bool takes_touches);
engine::Image& backdrop(engine::SceneObject& parent, std::string name, engine::Color color);
engine::Text& label(engine::SceneObject& parent, std::string name, Box box, std::string text, float size,
                    engine::Color color, engine::FontRef font = font_bold(),
                    engine::TextAnchor alignment = engine::TextAnchor::middle_center);
// A coloured button with a centred caption; clicks go to on_click.
engine::Button& button(engine::SceneObject& parent, std::string name, Box box, const std::string& caption,
                       engine::Color color, std::function<void()> on_click, float caption_size = 52);

}  // namespace layout
