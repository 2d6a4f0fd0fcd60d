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

enum Kind { sprite_kind, mesh_kind, text_kind, particles_kind };

ColorF to_f(Color c) { return ColorF{c.r, c.g, c.b, c.a}; }

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// A white rounded rectangle with a soft edge: the body of a tile or border piece.
SDL_Surface* rounded_shape(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    const float r = 0.16f * static_cast<float>(std::min(w, h));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float dx = std::max({r - fx, fx - (static_cast<float>(w) - r), 0.0f});
            const float dy = std::max({r - fy, fy - (static_cast<float>(h) - r), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - r;  // > 0 outside the corner arc
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(alpha * 255.0f));
        }
    return s;
}

}  // namespace

std::vector<TiledPiece> tiled_pieces(int picture_w, int picture_h, Vector2 offset, Vector2 tiling) {
    std::vector<TiledPiece> out;
    if (!(tiling.x > 0.0f) || !(tiling.y > 0.0f) || picture_w <= 0 || picture_h <= 0) return out;
    constexpr int max_repeats = 16;  // a mistaken tiling of thousands must not stall the frame
    struct Span {
        float f0, f1;  // fractions of the quad
        float t0, t1;  // fractions of the picture (0..1 within one repeat)
    };
    auto spans = [&](float start, float length) {
        std::vector<Span> list;
        const float end = start + length;
        for (float k = std::floor(start); k < end && list.size() < max_repeats; k += 1.0f) {
            const float a = std::max(start, k), b = std::min(end, k + 1.0f);
            if (b - a > 1e-6f) list.push_back({(a - start) / length, (b - start) / length, a - k, b - k});
        }
        return list;
    };
    const auto us = spans(offset.x, tiling.x);
    const auto vs = spans(offset.y, tiling.y);
    for (const Span& v : vs)
        for (const Span& u : us) {
            // Texture v runs upwards from the picture's bottom; the quad's y fractions run downwards.
            const int sx0 = static_cast<int>(std::floor(u.t0 * static_cast<float>(picture_w)));
            const int sx1 = static_cast<int>(std::ceil(u.t1 * static_cast<float>(picture_w)));
            const int sy0 = static_cast<int>(std::floor((1.0f - v.t1) * static_cast<float>(picture_h)));
            const int sy1 = static_cast<int>(std::ceil((1.0f - v.t0) * static_cast<float>(picture_h)));
            out.push_back(TiledPiece{u.f0, 1.0f - v.f1, u.f1, 1.0f - v.f0,
                                     SDL_Rect{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)}});
        }
    return out;
}

Picture SceneDrawer::picture(const Texture& texture) {
    if (!texture.file.empty()) return _pictures.load(texture.file);
    if (Picture found = _pictures.find(texture.name)) return found;
    TileShape shape;
    if (!tile_shape_of(texture, shape)) return {};
    SDL_Surface* s = rounded_shape(texture.width, texture.height);
    Picture made = _pictures.make(texture.name, s);
    if (s != nullptr) SDL_FreeSurface(s);
    return made;
}

void SceneDrawer::reference_point(Vector3 world, float& x, float& y) const {
    const Vector3 s = _camera->world_to_screen_point(world);
    x = s.x / static_cast<float>(screen::width()) * reference_width;
    y = (1.0f - s.y / static_cast<float>(screen::height())) * reference_height;
}

SceneDrawer::Placement SceneDrawer::place(const Transform& t, Vector2 size, Vector2 pivot) const {
    Placement p;
    // The centre of the box, wherever the pivot puts the object's origin.
    const Vector3 centre = t.transform_point(Vector3{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0});
    reference_point(centre, p.cx, p.cy);
    const Vector3 scale = t.lossy_scale();
    const Vector3 euler = t.euler_angles();
    // A turn about x or y shows as the picture narrowing (a flip); about z as a rotation.
    p.w = size.x * scale.x * std::cos(radians(euler.y)) * _pixels_per_unit;
    p.h = size.y * scale.y * std::cos(radians(euler.x)) * _pixels_per_unit;
    p.angle = -euler.z;
    return p;
}

void SceneDrawer::draw(Scene& scene) {
    _drawn = 0;
    _camera = scene.main_camera();
    if (_camera == nullptr || _camera->orthographic_size() <= 0.0f) return;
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
    for (const Item& item : _items) {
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
    const Picture pic = picture(*sprite.texture);
    if (!pic) return;
    Placement p = place(r.transform(), sprite.world_size(), sprite.pivot);
    if (r._flip_x) p.w = -p.w;
    if (r._flip_y) p.h = -p.h;
    SDL_Rect source{sprite.region.x, sprite.region.y, sprite.region.width, sprite.region.height};
    _draw.picture(pic, &source, p.cx, p.cy, p.w, p.h, p.angle, to_f(r._color));
    if (r._property_block.has_color("_Tint")) {
        const Color tint = r._property_block.get_color("_Tint");
        if (tint.a > 0.0f)
            _draw.picture(pic, &source, p.cx, p.cy, p.w, p.h, p.angle, ColorF{tint.r, tint.g, tint.b, tint.a * r._color.a});
    }
}

void SceneDrawer::draw_layer(const Placement& p, const TileLook::Layer& layer) {
    const Picture pic = picture(*layer.texture);
    if (!pic) return;
    const float cos_a = std::cos(radians(p.angle)), sin_a = std::sin(radians(p.angle));
    for (const TiledPiece& piece : tiled_pieces(pic.width, pic.height, layer.offset, layer.tiling)) {
        // The piece's centre in the quad (y down, around the quad's centre), turned with the quad.
        const float lx = ((piece.x0 + piece.x1) * 0.5f - 0.5f) * p.w;
        const float ly = ((piece.y0 + piece.y1) * 0.5f - 0.5f) * p.h;
        const float cx = p.cx + lx * cos_a - ly * sin_a;
        const float cy = p.cy + lx * sin_a + ly * cos_a;
        _draw.picture(pic, &piece.source, cx, cy, (piece.x1 - piece.x0) * p.w, (piece.y1 - piece.y0) * p.h, p.angle,
                      to_f(layer.color));
    }
}

void SceneDrawer::draw_mesh(const MeshRenderer& r) {
    const auto* filter = r.object().get_component<MeshFilter>();
    const MeshRef mesh = filter != nullptr && filter->_mesh ? filter->_mesh : nullptr;
    if (!mesh) return;
    const Placement p = place(r.transform(), mesh->size, Vector2{0.5f, 0.5f});
    const TileLook look = r.material() ? read_tile_look(*r.material()) : TileLook{};
    const Picture body = picture(*tile_shape_texture(mesh->shape));
    if (look.base_texture) {
        if (const Picture base = picture(*look.base_texture))
            _draw.picture(base, nullptr, p.cx, p.cy, p.w, p.h, p.angle, to_f(look.base));
    } else {
        _draw.picture(body, nullptr, p.cx, p.cy, p.w, p.h, p.angle, to_f(look.base));
    }
    for (const auto& layer : look.layers)
        if (layer.visible()) draw_layer(p, layer);
    if (_bloom > 0.0f) {
        // A cheap bloom: the body once more, added on top, stronger with the intensity.
        ColorF glow = to_f(look.base.clamped());
        glow.a = std::clamp(_bloom * 0.05f, 0.0f, 0.4f);
        _draw.picture(body, nullptr, p.cx, p.cy, p.w * 1.04f, p.h * 1.04f, p.angle, glow, SDL_BLENDMODE_ADD);
    }
}

void SceneDrawer::draw_text(const TextRenderer& r) {
    const auto& box = _draw.window().letterbox();
    // Rendered at the text's own size; the object's scale (a punch, a spin) stretches the picture,
    // so a tween does not make a new font size and texture every frame.
    const float size = r._font_size * _pixels_per_unit;
    const int pixels = std::max(1, static_cast<int>(std::lround(size * box.scale)));
    const TextTexture t = _texts.text(r._text, r._font->file, pixels);
    if (t.texture == nullptr) return;
    const Vector3 scale = r.transform().lossy_scale();
    const Vector3 euler = r.transform().euler_angles();
    const float w = static_cast<float>(t.width) / box.scale * scale.x * std::cos(radians(euler.y));
    const float h = static_cast<float>(t.height) / box.scale * scale.y * std::cos(radians(euler.x));
    const float shift = r._alignment == TextAlignment::left ? 0.5f : r._alignment == TextAlignment::right ? -0.5f : 0.0f;
    float cx = 0, cy = 0;
    reference_point(r.transform().position(), cx, cy);
    const float angle = -euler.z;
    cx += shift * w * std::cos(radians(angle));
    cy += shift * w * std::sin(radians(angle));
    _draw.picture(Picture{t.texture, t.width, t.height}, nullptr, cx, cy, w, h, angle, to_f(r._color));
}

void SceneDrawer::draw_particles(const ParticleEmitter& e) {
    const Picture dot = picture(e._texture ? *e._texture : *tile_shape_texture(TileShape::quarter));
    if (!dot) return;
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
