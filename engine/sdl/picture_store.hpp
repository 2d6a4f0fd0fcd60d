#pragma once
// Pictures as textures: PNG files through SDL_image, loaded once per path, and the built-in tile
// shapes (full, half and quarter pieces) drawn at start.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/sdl/scaled_copies.hpp"

namespace engine::sdl {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

class PictureStore {
public:
    // copies (optional): told when a picture's texture goes.
    explicit PictureStore(SDL_Renderer* renderer, ScaledCopies* copies = nullptr)
        : _renderer(renderer), _copies(copies) {}
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // An empty picture (and one error line per file) when the file is missing or not a picture.
    Picture load(const std::filesystem::path& file);
    // A picture made from pixels in memory (generated shapes), kept under a name.
    Picture make(const std::string& name, SDL_Surface* surface);
    Picture find(const std::string& name) const;
    size_t size() const { return _pictures.size(); }

private:
    SDL_Renderer* _renderer;
    ScaledCopies* _copies;
    std::map<std::string, Picture> _pictures;
};

}  // namespace engine::sdl
