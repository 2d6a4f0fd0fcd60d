/*
 * Keeps textures by name in one map and owns them until they are replaced or the store goes. load
 * uses the path as the name, returns a known entry directly, and otherwise reads the file and lets
 * make build and store the texture.
 */
#include "engine/sdl/picture_store.hpp"

#include <SDL_image.h>

#include "engine/log.hpp"

namespace engine::sdl {

PictureStore::~PictureStore() {
    for (auto& [name, picture] : _pictures)
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
}

Picture PictureStore::find(const std::string& name) const {
    auto it = _pictures.find(name);
    return it != _pictures.end() ? it->second : Picture{};
}

Picture PictureStore::make(const std::string& name, SDL_Surface* surface) {
    Picture picture;
    if (surface != nullptr) {
        picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        if (picture.texture != nullptr) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    if (auto it = _pictures.find(name); it != _pictures.end() && it->second.texture != nullptr) {
        // Copies are keyed by texture address, so they go before the texture does; a new texture
        // could get the same address.
        if (_copies != nullptr) _copies->forget(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
    }
    _pictures[name] = picture;
    return picture;
}

Picture PictureStore::load(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = _pictures.find(key); it != _pictures.end()) return it->second;
    SDL_Surface* surface = IMG_Load(key.c_str());
    if (surface == nullptr) {
        log::error("sdl, could not load picture " + key + ", ex: " + IMG_GetError());
        _pictures[key] = Picture{};  // no retry every frame
        return {};
    }
    Picture picture = make(key, surface);
    // make only reads the surface and the texture has its own pixels, so the surface is freed
    // here, where it was loaded.
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace engine::sdl
