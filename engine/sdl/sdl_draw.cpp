/*
 * Maps pictures, boxes and text from reference units to output pixels and hands them to SDL's
 * renderer. The public drawing calls either append a DrawCall to the recording list or draw at
 * once, and replay() draws a kept call later. Text becomes a texture from the cache and then goes
 * through picture(). For the software renderer, draw_picture() first crops to what shows and then
 * tries a ready-made scaled copy before it leaves the scaling and turning to SDL. same_pixels()
 * and reach() judge kept calls without drawing them.
 */
#include "engine/sdl/sdl_draw.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Uint8 to_8bit(float component) {
    if (!(component >= 0.0f)) return 0;  // also NaN
    // Rounded to nearest, not cut: 0.5 gives 127.5 and so 128. This also lets an 8-bit value
    // survive the trip to float and back in replay().
    return static_cast<Uint8>(std::lround(std::min(component, 1.0f) * 255.0f));
}

Rgba8 to_rgba8(const ColorF& c) { return Rgba8{to_8bit(c.r), to_8bit(c.g), to_8bit(c.b), to_8bit(c.a)}; }

namespace {

// The angle as a number of clockwise quarter turns, or -1 when it is none.
int quarter_turns(float angle) {
    // A NaN would pass the tolerance test below, as comparisons with it are false, and reach the
    // integer cast.
    if (!std::isfinite(angle)) return -1;
    const float turns = angle / 90.0f;
    const float whole = std::round(turns);
    // The tolerance is 0.009 degrees: 90.005 still counts as one quarter turn, 90.02 as none.
    if (std::fabs(turns - whole) > 1e-4f) return -1;
    // The inner fmod keeps the sign, hence the added 4: -90 degrees gives -1 and then 3, 450 gives
    // 5 and then 1. Reducing before the cast keeps huge angles within int.
    return static_cast<int>(std::fmod(std::fmod(whole, 4.0f) + 4.0f, 4.0f));
}

}  // namespace

bool DrawCall::same_pixels(const DrawCall& o, const Letterbox& box) const {
    if (kind != o.kind) return false;
    if (kind == Kind::unclip) return true;
    // A fill has to match exactly in corner, size and colour; the whole-pixel comparison below is
    // for pictures only.
    if (kind == Kind::fill)
        return cx == o.cx && cy == o.cy && width == o.width && height == o.height && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
    // Left or top edge of the picture, cut to a whole output pixel. A picture drawn 50 pixels wide
    // around output x 100 starts at 75; around 100.5 it starts at 75.5, still 75, so the two calls
    // count as equal.
    const auto whole = [&box](float c, float size, bool across) {
        return static_cast<int>((across ? box.to_output_x(c) : box.to_output_y(c)) - std::fabs(size) * box.scale * 0.5f);
    };
    // The rectangles matter only when both calls have one; without a source the stored rectangle
    // is just a filler.
    const bool same_source = has_source == o.has_source &&
                             (!has_source || (source.x == o.source.x && source.y == o.source.y &&
                                              source.w == o.source.w && source.h == o.source.h));
    // Textures are compared by identity, so new pixels inside the same texture go unnoticed here.
    return picture.texture == o.picture.texture && same_source && color.r == o.color.r && color.g == o.color.g &&
           color.b == o.color.b && color.a == o.color.a && blend == o.blend && angle == o.angle &&
           width == o.width && height == o.height && whole(cx, width, true) == whole(o.cx, o.width, true) &&
           whole(cy, height, false) == whole(o.cy, o.height, false);
}

SDL_Rect DrawCall::reach(const Letterbox& box) const {
    if (kind == Kind::unclip) return SDL_Rect{};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (kind == Kind::fill) {
        x0 = box.to_output_x(cx), y0 = box.to_output_y(cy);
        x1 = x0 + width * box.scale, y1 = y0 + height * box.scale;
    } else {
        float hw = std::fabs(width) * box.scale * 0.5f, hh = std::fabs(height) * box.scale * 0.5f;
        // Half the diagonal serves both ways for any turned picture, as no angle takes a corner
        // further out: half sizes 30 and 40 become 50 and 50. The -1 for an uneven angle lands
        // here too.
        if (quarter_turns(angle) != 0) hw = hh = std::hypot(hw, hh);
        const float x = box.to_output_x(cx), y = box.to_output_y(cy);
        x0 = x - hw, y0 = y - hh, x1 = x + hw, y1 = y + hh;
    }
    // Whole pixels with one to spare on each side: the renderer rounds the corner and the size.
    const auto low = [](float v) { return static_cast<int>(std::max(-1e8f, std::floor(v))) - 1; };
    // With low above, edges 10.3 and 20.2 give 9 and 22, a width of 13. The 1e8 limits hold back
    // edges that lie very far outward.
    const auto high = [](float v) { return static_cast<int>(std::min(1e8f, std::ceil(v))) + 1; };
    // Min and max put the edges in order for a fill of negative size, whose second corner lies
    // left of or above its first.
    const int l = low(std::min(x0, x1)), t = low(std::min(y0, y1));
    return SDL_Rect{l, t, high(std::max(x0, x1)) - l, high(std::max(y0, y1)) - t};
}

void SdlDraw::picture(const Picture& picture, const SDL_Rect* source, float cx, float cy, float width, float height,
                      float angle, const ColorF& color, SDL_BlendMode blend) {
    if (!picture || width == 0.0f || height == 0.0f) return;
    const Rgba8 c = to_rgba8(color);
    // Tested after the conversion to 8 bits, so an alpha of 0.001 is dropped as well. Both early
    // returns come before the recording, which therefore holds no such picture calls.
    if (c.a == 0) return;
    if (_recording != nullptr) {
        // The region is copied because the caller's rectangle may be gone by the time of the
        // replay; has_source keeps a null source apart from an empty one.
        const SDL_Rect region = source != nullptr ? *source : SDL_Rect{};
        _recording->push_back(
            DrawCall{DrawCall::Kind::picture, picture, source != nullptr, region, cx, cy, width, height, angle, c, blend});
        return;
    }
    draw_picture(picture, source, cx, cy, width, height, angle, c, blend);
}

// Replay with recording off: kept fills and unclips pass through the public methods, which would
// append them again instead of drawing.
void SdlDraw::replay(const DrawCall& call) {
    if (call.kind == DrawCall::Kind::unclip) return unclip();
    if (call.kind == DrawCall::Kind::fill)
        return fill(RectF{call.cx, call.cy, call.width, call.height},
                    ColorF{call.color.r / 255.0f, call.color.g / 255.0f, call.color.b / 255.0f, call.color.a / 255.0f});
    // Straight to draw_picture(): the checks and the colour conversion of picture() were done when
    // the call was recorded.
    draw_picture(call.picture, call.has_source ? &call.source : nullptr, call.cx, call.cy, call.width, call.height,
                 call.angle, call.color, call.blend);
}

void SdlDraw::draw_picture(const Picture& picture, const SDL_Rect* source, float cx, float cy, float width,
                           float height, float angle, const Rgba8& c, SDL_BlendMode blend) {
    const auto& box = _window.letterbox();
    // The sign of the sizes lives on in these flags only; from here on width and height are
    // positive.
    int flip = SDL_FLIP_NONE;
    if (width < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if (height < 0.0f) flip |= SDL_FLIP_VERTICAL;
    const float w = std::fabs(width) * box.scale;
    const float h = std::fabs(height) * box.scale;
    SDL_FRect dest{box.to_output_x(cx) - w * 0.5f, box.to_output_y(cy) - h * 0.5f, w, h};
    // An uneven angle gives -1, which skips the crop and the copies and ends in SDL_RenderCopyExF,
    // turning about the middle of the box.
    const int quarters = quarter_turns(angle);
    // A picture kept smaller than its own size has its regions scaled with it.
    SDL_Rect region = picture.texture_region(source);
    // Upright pictures only: the crop pairs each edge of the region with the same edge of the box,
    // which a turn or mirror would break. It runs before copied(), so a copy is made of the
    // visible part alone.
    if (quarters == 0 && flip == SDL_FLIP_NONE && _window.is_software() &&
        !crop_to_output(picture, &region, dest, region))
        return;
    if (quarters >= 0 && copied(picture, &region, dest, quarters, flip, c, blend)) return;
    // Colour, alpha and blend mode stay on the texture after a draw, so they are set anew for
    // every draw.
    SDL_SetTextureColorMod(picture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture.texture, c.a);
    // Nothing to blend with when an opaque picture is drawn fully opaque.
    if (blend == SDL_BLENDMODE_BLEND && picture.opaque && c.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(picture.texture, blend);
    // The plain copy where it will do: a turn or a mirror costs the software renderer temporary
    // pictures.
    if (quarters == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(_window.renderer(), picture.texture, &region, &dest);
    else
        SDL_RenderCopyExF(_window.renderer(), picture.texture, &region, &dest, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

bool SdlDraw::crop_to_output(const Picture& picture, const SDL_Rect* source, SDL_FRect& dest, SDL_Rect& crop) const {
    // The caller passes the same rectangle as source and crop, so source must not be read after
    // this assignment.
    crop = source != nullptr ? *source : SDL_Rect{0, 0, picture.width, picture.height};
    const float ow = static_cast<float>(_window.output_width()), oh = static_cast<float>(_window.output_height());
    if (dest.x >= 0.0f && dest.y >= 0.0f && dest.x + dest.w <= ow && dest.y + dest.h <= oh) return true;
    // Keeps the divisions below from dividing by zero.
    if (crop.w <= 0 || crop.h <= 0) return false;
    // Whole source pixels, so what shows is sampled as before.
    const float sx = dest.w / static_cast<float>(crop.w), sy = dest.h / static_cast<float>(crop.h);
    // Floor and ceil keep source pixels that show only in part. A region 100 wide drawn 400 wide
    // from x -50 has sx 4: x0 is 12, the box then starts at -2 and is 352 wide, and its right edge
    // stays at 350.
    const int x0 = std::max(0, static_cast<int>(std::floor(-dest.x / sx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(-dest.y / sy)));
    const int x1 = std::min(crop.w, static_cast<int>(std::ceil((ow - dest.x) / sx)));
    const int y1 = std::min(crop.h, static_cast<int>(std::ceil((oh - dest.y) / sy)));
    if (x1 <= x0 || y1 <= y0) return false;  // nothing of it shows
    crop = SDL_Rect{crop.x + x0, crop.y + y0, x1 - x0, y1 - y0};
    dest = SDL_FRect{dest.x + static_cast<float>(x0) * sx, dest.y + static_cast<float>(y0) * sy,
                     static_cast<float>(x1 - x0) * sx, static_cast<float>(y1 - y0) * sy};
    return true;
}

bool SdlDraw::copied(const Picture& picture, const SDL_Rect* source, const SDL_FRect& dest, int quarters, int flip,
                     const Rgba8& c, SDL_BlendMode blend) {
    if (_copies == nullptr || !_window.is_software()) return false;
    // The software renderer draws whole output pixels: a copy made at that size, turned and
    // mirrored, is drawn without scaling or turning.
    const int dw = static_cast<int>(dest.w), dh = static_cast<int>(dest.h);
    // Unlike crop_to_output(), this needs a source that is not null.
    const SDL_Rect region = *source;
    const bool as_is = dw == region.w && dh == region.h && quarters == 0 && flip == SDL_FLIP_NONE;
    // A copy at the picture's own size would gain nothing, and small ones are left to the
    // renderer: 32 x 32 is copied, 31 x 32 is not.
    if (as_is || dw * dh < min_copied_pixels) return false;
    // The tint and blend mode are not part of the request but are set on the copy below, so
    // differently tinted draws can ask for the same copy. Null sends the caller on to the ordinary
    // draw.
    SDL_Texture* copy = _copies->copy(picture.texture, region, dw, dh, quarters, flip, _copy_at_once);
    if (copy == nullptr) return false;
    // An odd quarter turn swaps the sides: a 200 x 50 box at x 100 is drawn 50 x 200 from x 175,
    // around the same centre.
    const bool sideways = (quarters & 1) != 0;
    const float ow = sideways ? static_cast<float>(dh) : static_cast<float>(dw);
    const float oh = sideways ? static_cast<float>(dw) : static_cast<float>(dh);
    // Unturned, from the corner the renderer would scale it to; turned, about the box's centre.
    const bool unturned = quarters == 0 && flip == SDL_FLIP_NONE;
    const SDL_FRect out{unturned ? dest.x : dest.x + (dest.w - ow) * 0.5f,
                        unturned ? dest.y : dest.y + (dest.h - oh) * 0.5f, ow, oh};
    SDL_SetTextureColorMod(copy, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(copy, c.a);
    // The copy of an opaque picture covers its box as the picture does.
    if (blend == SDL_BLENDMODE_BLEND && picture.opaque && c.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(copy, blend);
    SDL_RenderCopyF(_window.renderer(), copy, nullptr, &out);
    return true;
}

void SdlDraw::unclip() {
    if (_recording != nullptr) {
        DrawCall call;
        call.kind = DrawCall::Kind::unclip;
        _recording->push_back(call);
        return;
    }
    // A null rectangle switches clipping off until a clip is set again, as the window does at the
    // start of a frame.
    SDL_RenderSetClipRect(_window.renderer(), nullptr);
}

void SdlDraw::fill(const RectF& rect, const ColorF& color) {
    const Rgba8 c = to_rgba8(color);
    if (_recording != nullptr) {
        DrawCall call;
        call.kind = DrawCall::Kind::fill;
        // Kept in reference units, so replay() maps the box with the letterbox of that moment.
        call.cx = rect.x, call.cy = rect.y, call.width = rect.w, call.height = rect.h;
        call.color = c;
        _recording->push_back(call);
        return;
    }
    const auto& box = _window.letterbox();
    SDL_FRect dest{box.to_output_x(rect.x), box.to_output_y(rect.y), rect.w * box.scale, rect.h * box.scale};
    // An opaque box is a plain fill; blending every pixel of it would change nothing but the cost.
    SDL_SetRenderDrawBlendMode(_window.renderer(), c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_window.renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(_window.renderer(), &dest);
}

void SdlDraw::text(TextCache& cache, const std::string& utf8, const std::filesystem::path& font, float size, float x,
                   float y, const ColorF& color, bool centred, float angle) {
    const auto& box = _window.letterbox();
    // Rendered at output resolution, so text stays sharp on high-DPI screens and big windows.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * box.scale)));
    // The texture is fetched even while recording, so recorded text keeps the pixel size of the
    // scale at that time.
    TextTexture t = cache.text(utf8, font, pixels);
    if (t.texture == nullptr) return;
    // Dividing by the scale cancels the multiplication in draw_picture(), so the texture is drawn
    // at its own size: 120 pixels at scale 0.5 are 240 reference units, drawn as 120 again.
    const float w = static_cast<float>(t.width) / box.scale;
    const float h = static_cast<float>(t.height) / box.scale;
    const float cx = centred ? x : x + w * 0.5f;
    const float cy = centred ? y : y + h * 0.5f;
    picture(Picture{t.texture, t.width, t.height}, nullptr, cx, cy, w, h, angle, color);
}

}  // namespace engine::sdl
