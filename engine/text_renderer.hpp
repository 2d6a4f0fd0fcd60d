#pragma once
// World text: a UTF-8 text ("×", "♫" and accented letters included) in a font, at a height in
// world units, centred on its object by default. The SDL back end draws it through SDL_ttf.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/redraw.hpp"
#include "engine/tween.hpp"

namespace engine {

struct Font {
    std::string name;
    std::filesystem::path file;
};
using FontRef = std::shared_ptr<const Font>;

// A TTF file, by path relative to the assets folder (or absolute). Null, with an error line, when
// the file is missing.
FontRef load_font(const std::string& path);

enum class TextAlignment { left, center, right };

class TextRenderer : public Cloneable<TextRenderer, ColorHolder> {
public:
    const std::string& text() const { return _text; }
    void set_text(std::string text) { redraw::assign(_text, std::move(text)); }
    Color color() const override { return _color; }
    void set_color(Color color) override { redraw::assign(_color, color); }
    FontRef font() const { return _font; }
    void set_font(FontRef font) { redraw::assign(_font, std::move(font)); }

    std::string _text;
    FontRef _font;
    float _font_size = 1.0f;  // line height in world units
    Color _color = Color::white();
    TextAlignment _alignment = TextAlignment::center;
    int _sorting_order = 0;
};

}  // namespace engine
