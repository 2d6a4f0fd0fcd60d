#pragma once
// Draws a scene through SDL_Renderer: sprites, tile bodies (mesh + material, read with the tile
// shader: the shape picture tinted by the base colour, then two overlay layers with offset and
// tiling, composed into one picture per material by the tile baker), world texts and particles,
// seen through the scene's main camera and letterboxed into the window. Order: sorting order, then
// farther (larger z) first, then the scene's order. A bloom intensity above zero lays a soft halo
// of each body's colour behind it.
//
// Drawn with the frame's background, what lies below backdrop_sorting_below (the scenery) is
// composed into one opaque picture of the whole output, which starts every frame as one copy; it is
// composed again only when one of its pictures lands on other whole pixels, changes colour or
// picture, or the window changes size; and then only where those pictures were and are. What lies
// above the scenery and has stood still for a few frames (a board nobody plays) joins it until it
// changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "engine/sdl/tile_baker.hpp"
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

    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Begins the frame with the background colour and draws the scene over it, the scenery through
    // the composed picture.
    // still_overlay, when nothing of the scene lies above the scenery, draws what else joins the
    // composed picture (the still part of the interface).
    void draw(Scene& scene, Rgba8 background, const std::function<void()>& still_overlay = {});
    // Draws the scene over a frame the caller began, item by item.
    void draw(Scene& scene);
    // How often the scenery was composed.
    uint64_t compositions() const { return _compositions; }
    // How many of them composed only the band that changed.
    uint64_t partial_compositions() const { return _partial_compositions; }
    // The picture of a texture (file or built-in shape), loaded on first use; a file drawn smaller
    // than its own size is kept smaller (PictureStore).
    Picture picture(const Texture& texture, DrawnScale drawn = {});
    // Output pixels per source pixel for a source region drawn into a reference-pixel box.
    DrawnScale drawn_scale(float width, float height, int source_width, int source_height) const;
    size_t drawn_last_frame() const { return _drawn; }
    const TileBaker& baker() const { return _baker; }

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
    // The frame's items, sorted; false when there is no camera to see them through.
    bool collect(Scene& scene);
    void draw_items(size_t begin, size_t end);
    bool backdrop_changed(Rgba8 background) const;
    size_t still_items_above(size_t backdrop_end);
    bool changed_regions(Rgba8 background, std::vector<SDL_Rect>& regions) const;
    void compose_backdrop(Rgba8 background);
    Placement place(const Transform& t, Vector2 size, Vector2 pivot) const;
    void reference_point(Vector3 world, float& x, float& y) const;
    void draw_sprite(const SpriteRenderer& r);
    void draw_mesh(const MeshRenderer& r);
    void draw_text(const TextRenderer& r);
    void draw_particles(const ParticleEmitter& e);
    void decode_pictures_ahead();

    SdlDraw& _draw;
    PictureStore& _pictures;
    TextCache& _texts;
    TileBaker _baker{_draw.window().renderer()};
    const Camera* _camera = nullptr;
    float _pixels_per_unit = 100.0f;  // reference pixels per world unit
    float _bloom = 0.0f;
    std::vector<Item> _items;
    std::vector<std::filesystem::path> _first_drawn;
    size_t _drawn = 0;
    // The composed scenery: the calls it was made from, and this frame's.
    SDL_Texture* _backdrop = nullptr;
    int _backdrop_w = 0, _backdrop_h = 0;
    Rgba8 _backdrop_background;
    std::vector<DrawCall> _backdrop_calls, _next_backdrop_calls;
    std::vector<SDL_Rect> _regions;
    // This frame's calls of what lies above the scenery, where each item's end, the last frame's,
    // and for how many frames each has stayed the same.
    static constexpr uint32_t still_frames = 3;
    std::vector<DrawCall> _above_calls, _last_above_calls;
    std::vector<size_t> _above_item_ends;
    std::vector<uint32_t> _above_frames;
    uint64_t _compositions = 0, _partial_compositions = 0;
};

}  // namespace engine::sdl
