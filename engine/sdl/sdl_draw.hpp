#pragma once
// Drawing primitives in reference-frame pixels (1080 × 1920, origin top left, y down), mapped to
// output pixels through the window's letterbox. Colours arrive as floats and are clamped to 0..1
// before they become 8 bits, so an over-bright component (a green of 956) draws as full, not wrapped.
#include <SDL.h>

#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/scaled_copies.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/sdl/text_cache.hpp"

namespace engine::sdl {

struct ColorF {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

Uint8 to_8bit(float component);
Rgba8 to_rgba8(const ColorF& color);

struct RectF {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};

class SdlDraw {
public:
    explicit SdlDraw(SdlWindow& window) : _window(window) {}

    // A picture (or its source region, in picture pixels) into a box centred at (cx, cy) of the
    // given reference size, turned by angle degrees clockwise; negative sizes mirror.
    void picture(const Picture& picture, const SDL_Rect* source, float cx, float cy, float width, float height,
                 float angle, const ColorF& color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void fill(const RectF& rect, const ColorF& color);
    // Text with its top-left or centre at a reference point; size is the reference pixel height.
    void text(TextCache& cache, const std::string& utf8, const std::filesystem::path& font, float size, float x,
              float y, const ColorF& color, bool centred, float angle = 0.0f);

    SdlWindow& window() { return _window; }
    // Output pixels per reference pixel.
    float output_scale() const { return _window.letterbox().scale; }
    // With the software renderer, pictures drawn the same scaled or quarter-turned way frame after
    // frame are drawn from copies (ScaledCopies) made from this store's and the text cache's
    // textures; null: always scaled and turned as drawn.
    void use_scaled_copies(ScaledCopies* copies) { _copies = copies; }
    static constexpr int min_copied_pixels = 1024;

private:
    // Draws from a kept copy (use_scaled_copies); false when there is none to draw from. The region
    // is in the texture's pixels.
    bool copied(const Picture& picture, const SDL_Rect* source, const SDL_FRect& dest, int quarters, int flip,
                const Rgba8& color, SDL_BlendMode blend);

    SdlWindow& _window;
    ScaledCopies* _copies = nullptr;
};

}  // namespace engine::sdl
