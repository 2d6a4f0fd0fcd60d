#pragma once
// Pictures as textures: PNG files through SDL_image, decoded when first drawn, and the built-in
// tile shapes (full, half and quarter pieces) drawn at start. A file drawn smaller than its own size
// is kept at the size it is drawn (scaled as the renderer would scale it), and decoded again, a
// little larger, only if it is later drawn bigger than kept; nothing of the file or its decoded
// surface is kept once the texture is made.
#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/sdl/scaled_copies.hpp"

namespace engine::sdl {

// Output pixels per picture pixel, across and down, where a picture is about to be drawn.
struct DrawnScale {
    float x = 1.0f;
    float y = 1.0f;
};

struct Picture {
    SDL_Texture* texture = nullptr;
    // The picture's own size: source regions are given in these pixels.
    int width = 0;
    int height = 0;
    // Every pixel fully covers: drawn without blending, which the software renderer does faster.
    bool opaque = false;
    // The texture's size when it is kept smaller than the picture; 0: the picture's own.
    int texture_width = 0;
    int texture_height = 0;
    explicit operator bool() const { return texture != nullptr; }
    // A source region (null: the whole picture) in the texture's pixels.
    SDL_Rect texture_region(const SDL_Rect* source) const;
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
    Picture load(const std::filesystem::path& file, DrawnScale drawn = {});
    // Files about to be drawn for the first time, decoded side by side on the loading workers; the
    // load of each waits for its own. A file already kept is left alone.
    void decode_ahead(const std::vector<std::filesystem::path>& files);
    // A picture made from pixels in memory (generated shapes), kept under a name.
    Picture make(const std::string& name, SDL_Surface* surface);
    Picture find(const std::string& name) const;
    size_t size() const { return _pictures.size(); }
    // Times a file was decoded since the store began (again when drawn bigger than kept).
    size_t decodes() const { return _decodes; }

private:
    SDL_Renderer* _renderer;
    ScaledCopies* _copies;
    // A decoded file (IMG_Load), or the one decoded ahead.
    SDL_Surface* decoded(const std::string& key);

    std::map<std::string, Picture> _pictures;
    std::map<std::string, std::future<SDL_Surface*>> _decoded_ahead;  // null: it failed
    size_t _decodes = 0;
};

}  // namespace engine::sdl
