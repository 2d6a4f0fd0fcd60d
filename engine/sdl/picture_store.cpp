/*
 * Loads picture files into SDL textures and keeps them by path, at about the size they are drawn.
 * load answers from the kept pictures when the texture is large enough; otherwise it takes a
 * surface decoded ahead or decodes the file, makes a full-size texture and has the renderer shrink
 * it. Only file decoding is handed to workers; textures are made in the thread that calls load. A
 * picture keeps the file's width and height even when its texture is smaller, and texture_region
 * converts between the two.
 */
#include "engine/sdl/picture_store.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log.hpp"
#include "engine/worker_pool.hpp"

namespace engine::sdl {

PictureStore::~PictureStore() {
    // get() waits for a decode still running, so its surface is freed and not leaked.
    for (auto& [name, surface] : _decoded_ahead) SDL_FreeSurface(surface.get());
    for (auto& [name, picture] : _pictures)
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
}

SDL_Rect Picture::texture_region(const SDL_Rect* source) const {
    const int tw = texture_width > 0 ? texture_width : width;
    const int th = texture_height > 0 ? texture_height : height;
    if (source == nullptr) return SDL_Rect{0, 0, tw, th};
    if (tw == width && th == height) return *source;
    const double sx = static_cast<double>(tw) / std::max(1, width), sy = static_cast<double>(th) / std::max(1, height);
    // Both edges are rounded, not the width, so neighbouring regions meet without gap or overlap.
    // With a 200-pixel picture in a 100-pixel texture, x 51 and width 51 give edges 26 and 51, and
    // the next region starts at 51.
    const int x0 = static_cast<int>(std::lround(source->x * sx)), y0 = static_cast<int>(std::lround(source->y * sy));
    const int x1 = static_cast<int>(std::lround((source->x + source->w) * sx));
    const int y1 = static_cast<int>(std::lround((source->y + source->h) * sy));
    return SDL_Rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

Picture PictureStore::find(const std::string& name) const {
    auto it = _pictures.find(name);
    return it != _pictures.end() ? it->second : Picture{};
}

namespace {

// Alpha of every pixel of a four-byte surface with an alpha channel, read in place.
bool opaque_in_place(SDL_Surface* surface) {
    // All alpha bits must be set for a pixel to count as opaque; one that falls short ends both
    // loops.
    const Uint32 mask = surface->format->Amask;
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

bool is_opaque(SDL_Surface* surface) {
    // A palette can carry transparency without an alpha mask, so paletted surfaces go on to the
    // conversion below.
    if (surface->format->Amask == 0 && surface->format->palette == nullptr) return true;
    // Decoded pictures are mostly four bytes a pixel already: no converted copy of them.
    if (surface->format->BytesPerPixel == 4 && surface->format->palette == nullptr) return opaque_in_place(surface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // If the pixels cannot be checked, the picture counts as not opaque.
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

// Replaces whatever is kept under the name, even with an empty picture when the surface is null.
// The surface stays the caller's to free.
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
        // Must come before the destroy, while the pointer still names this texture; a later
        // texture could get the same address.
        if (_copies != nullptr) _copies->forget(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
    }
    _pictures[name] = picture;
    return picture;
}

namespace {

// Decoded again a quarter larger than asked, so that a picture growing on screen is not decoded
// every frame.
constexpr float growth_room = 1.25f;

// Pixels of a side drawn at a scale: the size the renderer gives the box it draws into, whole
// pixels cut down.
int kept_pixels(int side, float scale) { return std::max(1, static_cast<int>(static_cast<float>(side) * scale + 1e-3f)); }

// The picture drawn by the renderer itself into a texture of w × h, alpha included: the pixels it
// would draw each frame from the full-size texture. Null when the renderer cannot draw into one.
SDL_Texture* drawn_smaller(SDL_Renderer* renderer, SDL_Texture* full, int w, int h) {
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (made == nullptr) return nullptr;
    // The renderer may be in the middle of a frame, so its target and clip are saved here and put
    // back whether or not the drawing worked.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    bool drawn = SDL_SetRenderTarget(renderer, made) == 0;
    if (drawn) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Without blending, colour and alpha are written as they are. This changes the caller's
        // texture, so load sets blending again when it has to keep the full-size one.
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
        const SDL_Rect box{0, 0, w, h};
        drawn = SDL_RenderCopy(renderer, full, nullptr, &box) == 0;
    }
    SDL_SetRenderTarget(renderer, target);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
    if (!drawn) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

}  // namespace

Picture PictureStore::load(const std::filesystem::path& file, DrawnScale drawn) {
    const std::string key = file.string();
    // NaN, infinity, zero and negative scales all mean full size, and anything above 1 is cut to
    // 1.
    const auto clamped = [](float scale) { return std::isfinite(scale) && scale > 0.0f ? std::min(scale, 1.0f) : 1.0f; };
    const DrawnScale wanted{clamped(drawn.x), clamped(drawn.y)};
    auto it = _pictures.find(key);
    if (it != _pictures.end()) {
        const Picture& kept = it->second;
        // A failed file stays failed: no retry every frame.
        if (!kept || kept.texture_width == 0) return kept;
        if (kept.texture_width >= kept_pixels(kept.width, wanted.x) && kept.texture_height >= kept_pixels(kept.height, wanted.y))
            return kept;
    }
    SDL_Surface* surface = decoded(key);
    ++_decodes;
    if (surface == nullptr) {
        log::error("sdl, could not load picture " + key + ", ex: " + IMG_GetError());
        _pictures[key] = Picture{};
        return {};
    }
    const int width = surface->w, height = surface->h;
    // Only a repeated decode gets the extra room. A 400-pixel side first asked for at 0.5 is kept
    // at 200; asked for at 0.6 it needs 240, so it is decoded again and kept at 300, which serves
    // scales up to 0.75.
    const float room = it != _pictures.end() ? growth_room : 1.0f;
    DrawnScale scale{std::min(1.0f, wanted.x * room), std::min(1.0f, wanted.y * room)};
    Picture picture = make(key, surface);
    SDL_FreeSurface(surface);
    // Even a little smaller pays: the kept picture is then copied as it is, not scaled, every frame.
    const int w = kept_pixels(width, scale.x), h = kept_pixels(height, scale.y);
    if ((w < width || h < height) && picture) {
        if (SDL_Texture* smaller = drawn_smaller(_renderer, picture.texture, w, h)) {
            SDL_DestroyTexture(picture.texture);
            picture.texture = smaller;
            picture.texture_width = w;
            picture.texture_height = h;
        } else {
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
        // make has stored the full-size picture under this key; left alone, that entry would point
        // to the texture just destroyed.
        _pictures[key] = picture;
    }
    return picture;
}

SDL_Surface* PictureStore::decoded(const std::string& key) {
    if (auto it = _decoded_ahead.find(key); it != _decoded_ahead.end()) {
        // Blocks until the worker is done. A future yields its result once, so the entry is erased
        // and a later decode of this file reads it again.
        SDL_Surface* surface = it->second.get();
        _decoded_ahead.erase(it);
        // SDL keeps its error text per thread, so the worker's message cannot be read here and
        // load needs one to log.
        if (surface == nullptr) SDL_SetError("%s", "the file is missing or not a picture");
        return surface;
    }
    return IMG_Load(key.c_str());
}

void PictureStore::decode_ahead(const std::vector<std::filesystem::path>& files) {
    for (const std::filesystem::path& file : files) {
        std::string key = file.string();
        if (_pictures.contains(key) || _decoded_ahead.contains(key)) continue;
        // The task captures its own copy of the key because the original is moved into the map
        // next. It is shared because a packaged_task cannot be copied, while a lambda holding the
        // pointer can.
        auto task = std::make_shared<std::packaged_task<SDL_Surface*()>>([key] { return IMG_Load(key.c_str()); });
        _decoded_ahead.emplace(std::move(key), task->get_future());
        loading_workers().run([task] { (*task)(); });
    }
}

}  // namespace engine::sdl
