#pragma once
// Tile bodies composed on the CPU. A body is its shape picture tinted by the material's base colour
// with the two overlay layers (immovable mark, surface cell) laid over it, each sampled with its
// offset and tiling (repeating) and kept inside the shape: SDL_Renderer can neither repeat a
// texture nor mask one picture by another's alpha, so each material's body becomes one finished
// picture, made at about the size it is shown and kept while the material lives unchanged. Also
// the soft halo of a shape that the bloom draws around the bodies.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/material.hpp"
#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/texture.hpp"

namespace engine::sdl {

// A white rounded rectangle with a soft edge: the built-in body of a tile or frame piece.
SDL_Surface* rounded_shape(int w, int h);

class TileBaker {
public:
    explicit TileBaker(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TileBaker();
    TileBaker(const TileBaker&) = delete;
    TileBaker& operator=(const TileBaker&) = delete;

    // The finished body of material on shape, about pixels wide when shown (output pixels).
    Picture body(const MaterialRef& material, const Texture& shape, int pixels);
    // The shape's halo in a colour: the shape's alpha blurred, times the colour's alpha, on a canvas
    // grown by halo_margin on every side. Coloured once and kept, so it is drawn as it is, blended.
    Picture halo(const Texture& shape, Rgba8 color);
    static constexpr size_t most_halos_kept = 64;
    static constexpr float halo_margin = 0.22f;  // of the shape's size, each side
    // Drops the bodies of materials that were not drawn since the last call.
    void end_frame();
    size_t bodies() const { return _bodies.size(); }
    // How many times the halos were let go.
    uint64_t halos_dropped() const { return _halos_dropped; }
    // How many bodies were made.
    uint64_t bodies_made() const { return _bodies_made; }

    // The composed pixels (RGBA32), for tests and for making the picture.
    static SDL_Surface* compose(const TileLook& look, SDL_Surface* shape, int width, int height,
                                const SDL_Surface* layer_pictures[2]);

private:
    struct Body {
        std::weak_ptr<Material> material;
        uint64_t version = 0;
        const Texture* shape = nullptr;
        int width = 0;
        Picture picture;
        bool used = false;
    };
    SDL_Surface* pixels_of(const Texture& texture);
    void free_body(Body& body);

    SDL_Renderer* _renderer;
    std::unordered_multimap<const Material*, Body> _bodies;
    std::map<std::string, SDL_Surface*> _surfaces;  // by texture name, RGBA32
    struct Blur {
        int width = 0, height = 0;
        std::vector<Uint8> alpha;
    };
    const Blur& blur_of(const Texture& shape);
    void drop_halos();
    std::map<std::string, Blur> _blurs;  // by texture name
    uint64_t _bodies_made = 0, _halos_dropped = 0;
    std::map<std::tuple<std::string, Uint8, Uint8, Uint8, Uint8>, Picture> _halos;
};

}  // namespace engine::sdl
