/*
 * Walks the canvases of a scene in order and draws their graphics in reference coordinates through
 * SdlDraw, setting the clip before each one. record_still can draw the leading unclipped graphics
 * beforehand and leaves their number for the next draw, which passes over that many. Both walks
 * count alike, so the set and order of drawing graphics must not change between the two calls. The
 * same font cache serves drawing and the text measurement that the drawer registers globally for
 * its lifetime.
 */
#include "engine/sdl/ui_drawer.hpp"

#include <utility>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_text_tweener.hpp"

namespace engine::sdl {
namespace {

ColorF to_f(Color c) { return ColorF{c.r, c.g, c.b, c.a}; }

// Canvas box (y up) -> reference rectangle (y down).
RectF to_reference(const UiRect& r) { return RectF{r.x, canvas_reference_height - r.y_max(), r.width, r.height}; }

// At least 1, since a tiny size such as 0.3 would round to 0.
int pixel_size(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

float cos_degrees(float d) { return std::cos(d * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

// A missing font, or one without a file, falls back to the bundled DejaVuSans, so measuring and
// drawing choose the same file.
std::filesystem::path SdlFontMetrics::file_of(const Font* font) {
    return font && !font->file.empty() ? font->file : assets::path("fonts/DejaVuSans.ttf");
}

float SdlFontMetrics::text_width(const Font* font, float size, std::string_view utf8) const {
    TTF_Font* f = _texts.font(file_of(font), pixel_size(size));
    if (f == nullptr || utf8.empty()) return FixedFontMetrics().text_width(font, size, utf8);
    int w = 0, h = 0;
    // The view is copied because SDL_ttf needs a terminated string. A failed measurement falls
    // back to the fixed metrics, as a font that did not open does.
    if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return FixedFontMetrics().text_width(font, size, utf8);
    return static_cast<float>(w);
}

float SdlFontMetrics::line_height(const Font* font, float size) const {
    TTF_Font* f = _texts.font(file_of(font), pixel_size(size));
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : FixedFontMetrics().line_height(font, size);
}

UiDrawer::UiDrawer(SdlDraw& draw, SceneDrawer& pictures, TextCache& texts)
    : _draw(draw), _pictures(pictures), _texts(texts), _metrics(texts) {
    // Only a pointer to a member is registered, so the drawer must stay at its address, and the
    // destructor has to withdraw it.
    set_font_metrics(&_metrics);
}

UiDrawer::~UiDrawer() {
    // Withdraws the metrics only if they are still the registered ones, so metrics set later by
    // someone else stay in place.
    if (&font_metrics() == &_metrics) set_font_metrics(nullptr);
}

void UiDrawer::draw(Scene& scene) {
    _drawn = 0;
    // Takes the recorded count and resets it, so one recording is left out of one draw only.
    _skip = std::exchange(_still, 0);
    SDL_SetRenderDrawBlendMode(_draw.window().renderer(), SDL_BLENDMODE_BLEND);
    for (Canvas* canvas : UiEventSystem::of(scene).canvases()) draw_canvas(*canvas);
    SDL_RenderSetClipRect(_draw.window().renderer(), nullptr);
}

// Works in two walks: the first counts the drawing graphics before the first clipped one, the
// second draws that many. Nothing is recorded when no clipped graphic is found, or when an open
// list comes first.
void UiDrawer::record_still(Scene& scene) {
    _still = 0;
    size_t still = 0;
    bool scrolls = false;
    for (Canvas* canvas : UiEventSystem::of(scene).canvases()) {
        canvas->update_layout();
        for (Graphic* g : canvas->graphics_in_drawing_order()) {
            if (!g->draws()) continue;
            if (clip_box_of(g->object()).clipped) {
                scrolls = true;
                break;
            }
            ++still;
        }
        // An open list goes over everything after its canvas.
        if (scrolls || canvas->open_dropdown() != nullptr) break;
    }
    if (!scrolls || still == 0) return;
    // The graphics drawn below all have no clip of their own, so one left over must not cut them.
    _draw.unclip();
    size_t n = 0;
    for (Canvas* canvas : UiEventSystem::of(scene).canvases())
        for (Graphic* g : canvas->graphics_in_drawing_order()) {
            if (!g->draws()) continue;
            // With still = 3, graphics 0, 1 and 2 are drawn and the fourth ends the walk.
            if (n++ == still) {
                _still = still;
                return;
            }
            if (auto* image = dynamic_cast<Image*>(g)) draw_image(*image);
            else if (auto* text = dynamic_cast<Text*>(g)) draw_text(*text);
        }
    _still = still;
}

void UiDrawer::set_clip(const SceneObject& object) {
    const ClipBox clip = clip_box_of(object);
    SDL_Renderer* r = _draw.window().renderer();
    if (!clip.clipped) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const auto& box = _draw.window().letterbox();
    const RectF ref = to_reference(clip.box);
    // Rounds outwards so that partly covered pixels at the edges are kept: 10.4 to 20.2 becomes 10
    // to 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(box.to_output_x(ref.x)));
    const int y0 = static_cast<int>(std::floor(box.to_output_y(ref.y)));
    const int x1 = static_cast<int>(std::ceil(box.to_output_x(ref.x + ref.w)));
    const int y1 = static_cast<int>(std::ceil(box.to_output_y(ref.y + ref.h)));
    const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(r, &rect);
}

void UiDrawer::draw_canvas(Canvas& canvas) {
    canvas.update_layout();
    for (Graphic* g : canvas.graphics_in_drawing_order()) {
        if (!g->draws()) continue;
        // The count runs on across canvases, and graphics passed over still count as drawn.
        if (_skip > 0) {  // in the composed scenery
            --_skip;
            ++_drawn;
            continue;
        }
        set_clip(g->object());
        if (auto* image = dynamic_cast<Image*>(g)) draw_image(*image);
        else if (auto* text = dynamic_cast<Text*>(g)) draw_text(*text);
        ++_drawn;
    }
    // The last graphic's clip must go first, or it would cut the open list.
    SDL_RenderSetClipRect(_draw.window().renderer(), nullptr);
    if (Dropdown* open = canvas.open_dropdown()) draw_dropdown_list(*open);
}

void UiDrawer::draw_image(const Image& image) {
    const RectF r = to_reference(image.rect().canvas_rect());
    const Color color = image.drawn_color();
    const SpriteRef& sprite = image.drawn_sprite();
    if (sprite && sprite->texture) {
        const PixelRect& region = sprite->region;
        const SDL_Rect source{region.x, region.y, region.width, region.height};
        // A region without a positive width and height stands for the whole picture.
        const bool whole = region.width <= 0 || region.height <= 0;
        const Picture pic = _pictures.picture(
            *sprite->texture, whole ? _pictures.drawn_scale(r.w, r.h, sprite->texture->width, sprite->texture->height)
                                    : _pictures.drawn_scale(r.w, r.h, region.width, region.height));
        // A sprite whose picture is not available draws nothing, rather than the plain box below.
        if (!pic) return;
        _draw.picture(pic, whole ? nullptr : &source, r.x + r.w * 0.5f, r.y + r.h * 0.5f, r.w, r.h, 0, to_f(color));
        return;
    }
    _draw.fill(r, to_f(color));
}

void UiDrawer::draw_text(const Text& text) {
    const TextLayout& layout = text.layout();
    const RectF box = to_reference(text.rect().canvas_rect());
    const TextStyle& style = text.style();
    const std::filesystem::path file = SdlFontMetrics::file_of(style.font.get());
    const TextCharacterTweener* tweener = text.character_tweener();
    const Color tint = text.tint();
    if (!tweener || !tweener->is_animated()) {
        for (const TextLine& line : layout.lines)
            if (!line.text.empty())
                _draw.text(_texts, line.text, file, style.size, box.x + line.x, box.y + line.y, to_f(text.drawn_color()),
                           false);
        return;
    }
    // Character by character, each turned and moved by its own state.
    const auto& letterbox = _draw.window().letterbox();
    const std::vector<std::string> cps = utf8_split(text.parsed().shown);
    const auto& boxes = text.character_boxes();
    for (size_t i = 0; i < cps.size(); ++i) {
        // Skipped characters still advance i, which keeps characters, boxes and tweener states in
        // step.
        if (i >= boxes.size() || !boxes[i] || cps[i] == " ") continue;
        const CharacterState& s = tweener->character(i);
        // Rendered at output size for sharpness, then divided by the scale to get reference units:
        // size 40 at scale 0.5 is rendered at 20 pixels.
        const TextTexture t = _texts.text(cps[i], file, pixel_size(style.size * letterbox.scale));
        if (t.texture == nullptr) continue;
        // A turn about the vertical axis is shown as a narrowing: at 60 degrees the character has
        // half its width, at 90 none.
        const float w = static_cast<float>(t.width) / letterbox.scale * s.scale.x * cos_degrees(s.rotation.y);
        const float h = static_cast<float>(t.height) / letterbox.scale * s.scale.y * cos_degrees(s.rotation.x);
        const float cx = box.x + boxes[i]->x + boxes[i]->width * 0.5f + s.offset.x;
        // Offsets count upwards while reference y runs downwards, hence the minus here.
        const float cy = box.y + boxes[i]->y + boxes[i]->height * 0.5f - s.offset.y;
        Color c = tweener->character_color(i);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        _draw.picture(Picture{t.texture, t.width, t.height}, nullptr, cx, cy, w, h, -s.rotation.z, to_f(c));
    }
}

void UiDrawer::draw_dropdown_list(const Dropdown& dropdown) {
    const auto boxes = dropdown.item_boxes();
    const auto& options = dropdown.options();
    // 45% of the row height but never below 12: a row of 60 gives 27, a row of 20 gives 12 instead
    // of 9.
    const float size = std::max(12.0f, dropdown.item_height() * 0.45f);
    const std::filesystem::path file = SdlFontMetrics::file_of(nullptr);
    for (size_t i = 0; i < boxes.size() && i < options.size(); ++i) {
        const RectF r = to_reference(boxes[i]);
        const bool chosen = static_cast<int>(i) == dropdown.value();
        _draw.fill(r, chosen ? ColorF{0.85f, 0.9f, 1.0f, 1.0f} : ColorF{1, 1, 1, 1});
        _draw.fill(RectF{r.x, r.y + r.h - 2, r.w, 2}, ColorF{0.7f, 0.7f, 0.7f, 1});
        float x = r.x + 16;
        if (options[i].image && options[i].image->texture) {
            if (const Picture pic = _pictures.picture(*options[i].image->texture)) {
                const float side = r.h * 0.8f;
                _draw.picture(pic, nullptr, x + side * 0.5f, r.y + r.h * 0.5f, side, side, 0, ColorF{});
                // Only a picture that was really drawn moves the text: in a row 50 high it takes
                // 40 plus a gap of 12.
                x += side + 12;
            }
        }
        // Centres the text by taking a line as 1.2 times its size: row 60 and size 27 leave 13.8
        // above it.
        _draw.text(_texts, options[i].text.empty() ? " " : options[i].text, file, size, x,
                   r.y + (r.h - size * 1.2f) * 0.5f, ColorF{0.1f, 0.1f, 0.1f, 1}, false);
    }
}

}  // namespace engine::sdl
