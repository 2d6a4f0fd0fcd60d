#pragma once
// Drawing primitives in reference-frame pixels (1080 × 1920, origin top left, y down), mapped to
// output pixels through the window's letterbox. Colours arrive as floats and are clamped to 0..1
// before they become 8 bits, so an over-bright component (a green of 956) draws as full, not wrapped.
#include <SDL.h>

#include <vector>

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

// One drawing call as it was asked for, kept to be drawn later (SdlDraw::record): a picture, a
// filled box (no picture; cx, cy its corner) or the end of clipping.
struct DrawCall {
    enum class Kind { picture, fill, unclip };
    Kind kind = Kind::picture;
    Picture picture;
    bool has_source = false;
    SDL_Rect source{};
    float cx = 0, cy = 0, width = 0, height = 0, angle = 0;
    Rgba8 color;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Draws what another call draws: the same picture, colour, size and turn, its corner in the same
    // whole output pixel (the software renderer draws from there).
    bool same_pixels(const DrawCall& other, const Letterbox& box) const;
    // The output pixels it may touch, a little generous (a turned picture: the circle around it);
    // empty for the end of clipping.
    SDL_Rect reach(const Letterbox& box) const;
};

class SdlDraw {
public:
    explicit SdlDraw(SdlWindow& window) : _window(window) {}

    // A picture (or its source region, in picture pixels) into a box centred at (cx, cy) of the
    // given reference size, turned by angle degrees clockwise; negative sizes mirror.
    void picture(const Picture& picture, const SDL_Rect* source, float cx, float cy, float width, float height,
                 float angle, const ColorF& color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void fill(const RectF& rect, const ColorF& color);
    // While calls is set, picture(), text(), fill() and unclip() only append to it instead of
    // drawing; null draws again. replay draws a kept call.
    void record(std::vector<DrawCall>* calls) { _recording = calls; }
    // Nothing drawn from here on is clipped, not even to the frame.
    void unclip();
    void replay(const DrawCall& call);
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
    // While set, a picture drawn scaled or turned is copied at its first draw (the composed
    // scenery, drawn only when it changes).
    void copy_at_once(bool at_once) { _copy_at_once = at_once; }
    static constexpr int min_copied_pixels = 1024;

private:
    // SDL's software renderer scales a picture that reaches past the target's edges into a
    // temporary surface of the picture's whole drawn size first: the source pixels that show and
    // their box instead. False when none show.
    bool crop_to_output(const Picture& picture, const SDL_Rect* source, SDL_FRect& dest, SDL_Rect& crop) const;
    // Draws from a kept copy (use_scaled_copies); false when there is none to draw from. The region
    // is in the texture's pixels.
    bool copied(const Picture& picture, const SDL_Rect* source, const SDL_FRect& dest, int quarters, int flip,
                const Rgba8& color, SDL_BlendMode blend);

    void draw_picture(const Picture& picture, const SDL_Rect* source, float cx, float cy, float width, float height,
                      float angle, const Rgba8& color, SDL_BlendMode blend);

    SdlWindow& _window;
    ScaledCopies* _copies = nullptr;
    std::vector<DrawCall>* _recording = nullptr;
    bool _copy_at_once = false;
};

}  // namespace engine::sdl
