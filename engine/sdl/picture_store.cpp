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

namespace {

bool is_opaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0 && surface->format->palette == nullptr) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

Picture PictureStore::make(const std::string& name, SDL_Surface* surface) {
    Picture picture;
    if (surface != nullptr) {
        picture.opaque = is_opaque(surface);
        picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        if (picture.texture != nullptr) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    if (auto it = _pictures.find(name); it != _pictures.end() && it->second.texture != nullptr) {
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
    SDL_FreeSurface(surface);
    return picture;
}

}  // namespace engine::sdl
