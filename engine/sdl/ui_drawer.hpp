#pragma once
// Draws the interface canvases of a scene over the world, through the same drawing helpers and
// text cache as the scene drawer: images (sprite or plain box), texts line by line (character by
// character while a per-character tweener moves them), each clipped by its RectMask ancestors, and
// an open drop-down's option list above everything. While it exists, text measurement (wrapping,
// link regions) uses the real fonts. The part of a window before its scrolling part may go into
// the scene drawer's composed scenery (record_still), so only what scrolls is drawn every frame.
#include <filesystem>

#include "engine/sdl/scene_drawer.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/ui_font_metrics.hpp"

namespace engine {
class Scene;
class Canvas;
class Image;
class Text;
class Dropdown;
}  // namespace engine

namespace engine::sdl {

// Font measurement through SDL_ttf, in reference pixels (fonts opened at the reference size).
class SdlFontMetrics final : public FontMetrics {
public:
    explicit SdlFontMetrics(TextCache& texts) : _texts(texts) {}
    float text_width(const Font* font, float size, std::string_view utf8) const override;
    float line_height(const Font* font, float size) const override;
    static std::filesystem::path file_of(const Font* font);

private:
    TextCache& _texts;
};

class UiDrawer {
public:
    UiDrawer(SdlDraw& draw, SceneDrawer& pictures, TextCache& texts);
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void draw(Scene& scene);
    // Draws (into the scene drawer's recording) the still part of a window that has a clipped,
    // scrolling part: what comes before the first clipped graphic. The next draw leaves it out.
    void record_still(Scene& scene);
    size_t drawn_last_frame() const { return _drawn; }

private:
    void draw_canvas(Canvas& canvas);
    void draw_image(const Image& image);
    void draw_text(const Text& text);
    void draw_dropdown_list(const Dropdown& dropdown);
    void set_clip(const SceneObject& object);

    SdlDraw& _draw;
    SceneDrawer& _pictures;
    TextCache& _texts;
    SdlFontMetrics _metrics;
    size_t _drawn = 0;
    size_t _still = 0;  // graphics recorded by record_still, left out by the next draw
    size_t _skip = 0;
};

}  // namespace engine::sdl
