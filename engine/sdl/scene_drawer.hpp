#pragma once
// Draws a scene through SDL_Renderer: sprites, tile bodies (mesh + material, read with the tile
// shader: base colour or texture, then two overlay layers with offset and tiling), world texts and
// particles, seen through the scene's main camera and letterboxed into the window. Order: sorting
// order, then farther (larger z) first, then the scene's order. A bloom intensity above zero adds
// a glow to the tile bodies.
#include <string>
#include <vector>

#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "engine/texture.hpp"

namespace engine {
class Scene;
class Component;
class Transform;
class Camera;
class SpriteRenderer;
class MeshRenderer;
class TextRenderer;
class ParticleEmitter;
}  // namespace engine

namespace engine::sdl {

class SceneDrawer {
public:
    SceneDrawer(SdlDraw& draw, PictureStore& pictures, TextCache& texts)
        : _draw(draw), _pictures(pictures), _texts(texts) {}

    void draw(Scene& scene);
    // The picture of a texture (file or built-in shape), loaded on first use.
    Picture picture(const Texture& texture);
    size_t drawn_last_frame() const { return _drawn; }

private:
    struct Item {
        int order = 0;
        float z = 0.0f;
        size_t sequence = 0;
        const Component* component = nullptr;
        int kind = 0;
    };
    struct Placement {
        float cx = 0, cy = 0;  // centre, reference pixels
        float w = 0, h = 0;    // size, reference pixels (negative mirrors)
        float angle = 0;       // degrees clockwise on screen
    };
    Placement place(const Transform& t, Vector2 size, Vector2 pivot) const;
    void reference_point(Vector3 world, float& x, float& y) const;
    void draw_sprite(const SpriteRenderer& r);
    void draw_mesh(const MeshRenderer& r);
    void draw_text(const TextRenderer& r);
    void draw_particles(const ParticleEmitter& e);
    void draw_layer(const Placement& p, const TileLook::Layer& layer);

    SdlDraw& _draw;
    PictureStore& _pictures;
    TextCache& _texts;
    const Camera* _camera = nullptr;
    float _pixels_per_unit = 100.0f;  // reference pixels per world unit
    float _bloom = 0.0f;
    std::vector<Item> _items;
    size_t _drawn = 0;
};

// Reference-pixel rectangles covering a quad w × h whose texture coordinates run from offset to
// offset + tiling with the texture repeating (SDL_Renderer has no wrap mode): each piece gives
// its part of the quad (fractions, from the quad's top left) and its source rectangle in the picture.
struct TiledPiece {
    float x0, y0, x1, y1;  // fractions of the quad, y down
    SDL_Rect source;
};
std::vector<TiledPiece> tiled_pieces(int picture_w, int picture_h, Vector2 offset, Vector2 tiling);

}  // namespace engine::sdl
