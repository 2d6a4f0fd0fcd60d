#include "engine/sdl/scene_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/mesh.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/post_processing.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"

namespace engine::sdl {
namespace {

// The kind is noted beside the dynamic_cast that found the type; draw later relies on it for a
// static_cast, so the two must agree.
enum Kind { sprite_kind, mesh_kind, text_kind, particles_kind };

ColorF to_f(Color c) { return ColorF{c.r, c.g, c.b, c.a}; }

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

Picture SceneDrawer::picture(const Texture& texture, DrawnScale drawn) {
    if (!texture.file.empty()) return _pictures.load(texture.file, drawn);
    if (Picture found = _pictures.find(texture.name)) return found;
    TileShape shape;
    if (!tile_shape_of(texture, shape)) return {};
    SDL_Surface* s = rounded_shape(texture.width, texture.height);
    Picture made = _pictures.make(texture.name, s);
    if (s != nullptr) SDL_FreeSurface(s);
    return made;
}

DrawnScale SceneDrawer::drawn_scale(float width, float height, int source_width, int source_height) const {
    if (source_width <= 0 || source_height <= 0) return {};
    const float out = _draw.output_scale();
    return {std::fabs(width) * out / static_cast<float>(source_width), std::fabs(height) * out / static_cast<float>(source_height)};
}

void SceneDrawer::reference_point(Vector3 world, float& x, float& y) const {
    const Vector3 s = _camera->world_to_screen_point(world);
    x = s.x / static_cast<float>(screen::width()) * reference_width;
    y = (1.0f - s.y / static_cast<float>(screen::height())) * reference_height;
}

// For a box of 2 × 1 with its pivot at (0, 0), the centre lies at (1, 0.5) from the origin; a
// pivot of (0.5, 0.5) gives no offset.
SceneDrawer::Placement SceneDrawer::place(const Transform& t, Vector2 size, Vector2 pivot) const {
    Placement p;
    // The centre of the box, wherever the pivot puts the object's origin.
    const Vector3 centre = t.transform_point(Vector3{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
    reference_point(centre, p.cx, p.cy);
    const Vector3 scale = t.lossy_scale();
    const Vector3 euler = t.euler_angles();
    // A turn about x or y shows as the picture narrowing (a flip); about z as a rotation.
    p.w = size.x * scale.x * std::cos(radians(euler.y)) * _pixels_per_unit;
    // A turn of 60° has a cosine of 0.5 and halves the side; 180° gives -1, a negative side, which
    // mirrors the picture.
    p.h = size.y * scale.y * std::cos(radians(euler.x)) * _pixels_per_unit;
    p.angle = -euler.z;
    return p;
}

// The files of this frame's sprites not drawn before are decoded side by side, not one by one as
// they are drawn (the first frame shows several).
void SceneDrawer::decode_pictures_ahead() {
    _first_drawn.clear();
    for (const Item& item : _items) {
        if (item.kind != sprite_kind) continue;
        const Sprite& sprite = *static_cast<const SpriteRenderer*>(item.component)->_sprite;
        if (sprite.texture && !sprite.texture->file.empty() && !_pictures.find(sprite.texture->file.string()))
            _first_drawn.push_back(sprite.texture->file);
    }
    if (_first_drawn.size() > 1) _pictures.decode_ahead(_first_drawn);
}

SceneDrawer::~SceneDrawer() {
    if (_backdrop != nullptr) SDL_DestroyTexture(_backdrop);
}

void SceneDrawer::draw(Scene& scene) {
    if (!collect(scene)) return;
    draw_items(0, _items.size());
    _baker.end_frame();
}

void SceneDrawer::draw(Scene& scene, Rgba8 background, const std::function<void()>& still_overlay) {
    SdlWindow& window = _draw.window();
    if (!collect(scene)) {
        window.begin_frame(background);
        return;
    }
    const auto first_above = std::partition_point(_items.begin(), _items.end(), [](const Item& item) {
        return item.order < backdrop_sorting_below;
    });
    const auto backdrop_end = static_cast<size_t>(first_above - _items.begin());
    if (backdrop_end == 0 || !SDL_RenderTargetSupported(window.renderer())) {
        window.begin_frame(background);
        draw_items(0, _items.size());
        _baker.end_frame();
        return;
    }
    _next_backdrop_calls.clear();
    _draw.record(&_next_backdrop_calls);
    draw_items(0, backdrop_end);
    if (still_overlay && backdrop_end == _items.size()) still_overlay();
    const size_t still = backdrop_end + still_items_above(backdrop_end);
    _draw.record(nullptr);
    if (backdrop_changed(background)) compose_backdrop(background);
    if (_backdrop != nullptr) {
        window.begin_frame_with(_backdrop);
    } else {  // no picture to compose into: item by item
        window.begin_frame(background);
        for (const DrawCall& call : _next_backdrop_calls) _draw.replay(call);
    }
    draw_items(still, _items.size());
    _drawn = _items.size();
    _baker.end_frame();
}

// What lies over the scenery and has not changed for a few frames (a board nobody plays, under a
// celebration) joins the composed picture, item by item from the bottom up, while it stays so.
size_t SceneDrawer::still_items_above(size_t backdrop_end) {
    const Letterbox& box = _draw.window().letterbox();
    const uint64_t halos_dropped = _baker.halos_dropped();
    _above_calls.clear();
    _above_item_ends.clear();
    _draw.record(&_above_calls);
    for (size_t i = backdrop_end; i < _items.size(); ++i) {
        draw_items(i, i + 1);
        _above_item_ends.push_back(_above_calls.size());
    }
    _draw.record(nullptr);
    _above_frames.resize(_above_calls.size());
    for (size_t i = 0; i < _above_calls.size(); ++i) {
        const bool same = i < _last_above_calls.size() && _last_above_calls[i].same_pixels(_above_calls[i], box);
        _above_frames[i] = same ? _above_frames[i] + 1 : 0;
    }
    _last_above_calls = _above_calls;
    // Pictures the frame let go while it was drawn cannot be drawn again later.
    if (halos_dropped != _baker.halos_dropped()) return 0;
    size_t items = 0, calls = 0;
    for (; items < _above_item_ends.size(); ++items) {
        const size_t end = _above_item_ends[items];
        bool settled = true;
        for (size_t c = calls; c < end && settled; ++c) settled = _above_frames[c] >= still_frames;
        if (!settled) break;
        calls = end;
    }
    _next_backdrop_calls.insert(_next_backdrop_calls.end(), _above_calls.begin(),
                                _above_calls.begin() + static_cast<std::ptrdiff_t>(calls));
    return items;
}

bool SceneDrawer::backdrop_changed(Rgba8 background) const {
    const SdlWindow& window = _draw.window();
    if (_backdrop == nullptr || _backdrop_w != window.output_width() || _backdrop_h != window.output_height())
        return true;
    const Rgba8& b = _backdrop_background;
    if (b.r != background.r || b.g != background.g || b.b != background.b) return true;
    if (_backdrop_calls.size() != _next_backdrop_calls.size()) return true;
    for (size_t i = 0; i < _backdrop_calls.size(); ++i)
        if (!_backdrop_calls[i].same_pixels(_next_backdrop_calls[i], window.letterbox())) return true;
    return false;
}

// Where this frame's scenery differs from the composed one: the pixels the calls that changed
// covered and cover now, within the frame, as a few bands (two layers that scroll at once, far
// apart, make two). False when it has to be composed whole.
bool SceneDrawer::changed_regions(Rgba8 background, std::vector<SDL_Rect>& regions) const {
    regions.clear();
    const SdlWindow& window = _draw.window();
    const Letterbox& box = window.letterbox();
    const Rgba8& b = _backdrop_background;
    if (_backdrop == nullptr || _backdrop_w != window.output_width() || _backdrop_h != window.output_height() ||
        b.r != background.r || b.g != background.g || b.b != background.b)
        return false;
    const SDL_Rect frame{box.x, box.y, box.width, box.height};
    const auto add = [&](const SDL_Rect& reach) {
        SDL_Rect r{};
        if (SDL_IntersectRect(&reach, &frame, &r) == SDL_FALSE) return;
        // Overlapping bands become one, so no pixel is composed twice.
        for (size_t i = 0; i < regions.size();) {
            if (SDL_HasIntersection(&regions[i], &r) == SDL_TRUE) {
                SDL_UnionRect(&regions[i], &r, &r);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        regions.push_back(r);
    };
    // A call only one of them has (something above the scenery that joined or left) counts too.
    for (size_t i = 0; i < std::max(_backdrop_calls.size(), _next_backdrop_calls.size()); ++i) {
        const DrawCall* was = i < _backdrop_calls.size() ? &_backdrop_calls[i] : nullptr;
        const DrawCall* is = i < _next_backdrop_calls.size() ? &_next_backdrop_calls[i] : nullptr;
        if (was != nullptr && is != nullptr && was->same_pixels(*is, box)) continue;
        if (was != nullptr) add(was->reach(box));
        if (is != nullptr) add(is->reach(box));
    }
    return !regions.empty();
}

void SceneDrawer::compose_backdrop(Rgba8 background) {
    SdlWindow& window = _draw.window();
    SDL_Renderer* renderer = window.renderer();
    const int w = window.output_width(), h = window.output_height();
    // A layer that scrolls changes a band of the picture: only that band is composed again.
    const bool partly = changed_regions(background, _regions);
    if (_backdrop != nullptr && (_backdrop_w != w || _backdrop_h != h)) {
        SDL_DestroyTexture(_backdrop);
        _backdrop = nullptr;
    }
    if (_backdrop == nullptr) {
        // In the window's own format: opaque pictures then scale into it, and it copies out, directly.
        _backdrop = SDL_CreateTexture(renderer, window.pixel_format(), SDL_TEXTUREACCESS_TARGET, w, h);
        if (_backdrop == nullptr)
            _backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (_backdrop == nullptr) {
            log::error(std::string("sdl, could not make the scenery's picture, ex: ") + SDL_GetError());
            return;
        }
        _backdrop_w = w, _backdrop_h = h;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, _backdrop);
    // The layers keep their size while they scroll: copies made from the second composition on
    // serve every later one (a run of one frame makes none).
    _draw.copy_at_once(_compositions > 0);
    if (!partly) {
        window.begin_frame(background);
        for (const DrawCall& call : _next_backdrop_calls) _draw.replay(call);
    }
    const Letterbox& box = window.letterbox();
    for (const SDL_Rect& region : _regions) {
        if (!partly) break;
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, &region);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(renderer, &region);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const DrawCall& call : _next_backdrop_calls) {
            if (call.kind == DrawCall::Kind::unclip) {
                SDL_RenderSetClipRect(renderer, &region);  // still nothing outside the band
                continue;
            }
            const SDL_Rect reach = call.reach(box);
            if (SDL_HasIntersection(&reach, &region) == SDL_TRUE) _draw.replay(call);
        }
    }
    _draw.copy_at_once(false);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, target);
    _backdrop_background = background;
    std::swap(_backdrop_calls, _next_backdrop_calls);
    ++_compositions;
    if (partly) ++_partial_compositions;
}

bool SceneDrawer::collect(Scene& scene) {
    _drawn = 0;
    _camera = scene.main_camera();
    if (_camera == nullptr || _camera->orthographic_size() <= 0.0f) return false;
    _pixels_per_unit = reference_height / (2.0f * _camera->orthographic_size());
    _bloom = 0.0f;
    _items.clear();
    size_t sequence = 0;
    bool bloom_found = false;
    scene.visit_active([&](SceneObject& o) {
        const float z = o.transform().position().z;
        if (!_camera->is_within_clip_planes(z)) return;
        for (const auto& owned : o.components()) {
            const Component* c = owned.get();
            if (c == nullptr || !c->enabled() || c->is_destroy_pending()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                if (s->_sprite) _items.push_back({s->_sorting_order, z, sequence++, c, sprite_kind});
            } else if (auto* m = dynamic_cast<const MeshRenderer*>(c)) {
                _items.push_back({m->_sorting_order, z, sequence++, c, mesh_kind});
            } else if (auto* t = dynamic_cast<const TextRenderer*>(c)) {
                if (!t->_text.empty() && t->_font) _items.push_back({t->_sorting_order, z, sequence++, c, text_kind});
            } else if (auto* e = dynamic_cast<const ParticleEmitter*>(c)) {
                if (e->is_playing()) _items.push_back({e->_sorting_order, z, sequence++, c, particles_kind});
            } else if (auto* v = dynamic_cast<const PostProcessingVolume*>(c); v != nullptr && !bloom_found) {
                _bloom = v->bloom_intensity();
                bloom_found = true;
            }
        }
    });
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    decode_pictures_ahead();
    return true;
}

void SceneDrawer::draw_items(size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
        const Item& item = _items[i];
        switch (item.kind) {
            case sprite_kind: draw_sprite(*static_cast<const SpriteRenderer*>(item.component)); break;
            case mesh_kind: draw_mesh(*static_cast<const MeshRenderer*>(item.component)); break;
            case text_kind: draw_text(*static_cast<const TextRenderer*>(item.component)); break;
            case particles_kind: draw_particles(*static_cast<const ParticleEmitter*>(item.component)); break;
            default: break;
        }
        ++_drawn;
    }
}

void SceneDrawer::draw_sprite(const SpriteRenderer& r) {
    const Sprite& sprite = *r._sprite;
    if (!sprite.texture) return;
    Placement p = place(r.transform(), sprite.world_size(), sprite.pivot);
    if (r._flip_x) p.w = -p.w;
    if (r._flip_y) p.h = -p.h;
    SDL_Rect source{sprite.region.x, sprite.region.y, sprite.region.width, sprite.region.height};
    const Picture pic = picture(*sprite.texture, drawn_scale(p.w, p.h, source.w, source.h));
    if (!pic) return;
    _draw.picture(pic, &source, p.cx, p.cy, p.w, p.h, p.angle, to_f(r._color));
    if (r._property_block.has_color("_Tint")) {
        const Color tint = r._property_block.get_color("_Tint");
        if (tint.a > 0.0f)
            _draw.picture(pic, &source, p.cx, p.cy, p.w, p.h, p.angle, ColorF{tint.r, tint.g, tint.b, tint.a * r._color.a});
    }
}

void SceneDrawer::draw_mesh(const MeshRenderer& r) {
    const auto* filter = r.object().get_component<MeshFilter>();
    const MeshRef mesh = filter != nullptr && filter->_mesh ? filter->_mesh : nullptr;
    if (!mesh) return;
    const Placement p = place(r.transform(), mesh->size, Vector2{0.5f, 0.5f});
    const Texture& shape = mesh->picture ? *mesh->picture : *tile_shape_texture(mesh->shape);
    const MaterialRef material = r.material();
    const Color base = material ? material->get_color("ColorBase", Color::white()).clamped() : Color::white();
    if (_bloom > 0.0f) {
        // The bloom: a soft halo of the body's colour behind it, stronger with the intensity, coloured
        // once and blended as it is.
        ColorF glow = to_f(base);
        glow.a = std::clamp(_bloom * 0.45f, 0.0f, 0.7f);
        if (const Picture halo = _baker.halo(shape, to_rgba8(glow))) {
            const float grow = 1.0f + 2.0f * TileBaker::halo_margin;
            _draw.picture(halo, nullptr, p.cx, p.cy, p.w * grow, p.h * grow, p.angle, ColorF{});
        }
    }
    const float scale = _draw.window().letterbox().scale;
    // The size at rest: a spin's narrowing (about x or y) does not make a new picture.
    const int pixels =
        static_cast<int>(std::ceil(std::fabs(mesh->size.x * r.transform().lossy_scale().x) * _pixels_per_unit * scale));
    if (const Picture body = material ? _baker.body(material, shape, pixels) : Picture{}) {
        float w = p.w, h = p.h;
        // At rest the body is shown at the size it was made: a straight copy, no stretching.
        if (std::fabs(std::fabs(w) * scale - static_cast<float>(body.width)) < 1.5f &&
            std::fabs(std::fabs(h) * scale - static_cast<float>(body.height)) < 1.5f) {
            w = std::copysign(static_cast<float>(body.width) / scale, w);
            h = std::copysign(static_cast<float>(body.height) / scale, h);
        }
        _draw.picture(body, nullptr, p.cx, p.cy, w, h, p.angle, ColorF{});
    } else if (const Picture plain = picture(shape)) {
        _draw.picture(plain, nullptr, p.cx, p.cy, p.w, p.h, p.angle, to_f(base));
    }
}

void SceneDrawer::draw_text(const TextRenderer& r) {
    const auto& box = _draw.window().letterbox();
    // Rendered at the text's own size; the object's scale (a punch, a spin) stretches the picture,
    // so a tween does not make a new font size and texture every frame.
    const float size = r._font_size * _pixels_per_unit;
    // A font size of 0.5 at 100 reference pixels per unit and a scale of 1.5 gives 75 pixels. Tiny
    // texts are held at one pixel.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * box.scale)));
    const TextTexture t = _texts.text(r._text, r._font->file, pixels);
    if (t.texture == nullptr) return;
    const Vector3 scale = r.transform().lossy_scale();
    const Vector3 euler = r.transform().euler_angles();
    // The texture is measured in window pixels, so dividing by the letterbox scale brings it back
    // to reference pixels.
    const float w = static_cast<float>(t.width) / box.scale * scale.x * std::cos(radians(euler.y));
    const float h = static_cast<float>(t.height) / box.scale * scale.y * std::cos(radians(euler.x));
    const float shift = r._alignment == TextAlignment::left ? 0.5f : r._alignment == TextAlignment::right ? -0.5f : 0.0f;
    float cx = 0, cy = 0;
    reference_point(r.transform().position(), cx, cy);
    const float angle = -euler.z;
    // The centre moves half a width along the turned line of text, so the aligned edge stays on
    // the object's position. A left-aligned text 200 wide, turned 90° clockwise, has its centre
    // 100 below that position.
    cx += shift * w * std::cos(radians(angle));
    cy += shift * w * std::sin(radians(angle));
    _draw.picture(Picture{t.texture, t.width, t.height}, nullptr, cx, cy, w, h, angle, to_f(r._color));
}

// A particle's angle only narrows its width and never rotates it: at 60° it is half as wide, with
// its height unchanged.
void SceneDrawer::draw_particles(const ParticleEmitter& e) {
    const Picture dot = picture(e._texture ? *e._texture : *tile_shape_texture(TileShape::quarter));
    if (!dot) return;
    // The particle's size sets the width and the height follows the picture's proportions; the
    // lower bound of one avoids dividing by zero.
    const float aspect = static_cast<float>(dot.height) / static_cast<float>(std::max(1, dot.width));
    for (const auto& particle : e.particles()) {
        float x = 0, y = 0;
        reference_point(particle.position, x, y);
        const float size = particle.size * _pixels_per_unit;
        // A mirrored copy costs a rotation pass in software; the pictures are symmetric anyway.
        const float turn = particle.angle == 0.0f ? 1.0f : std::fabs(std::cos(radians(particle.angle)));
        _draw.picture(dot, nullptr, x, y, size * turn, size * aspect, 0.0f, to_f(e.color_of(particle)));
    }
}

}  // namespace engine::sdl
