/*
 * Composes tile bodies and soft halos pixel by pixel in RGBA32 surfaces and keeps the results as
 * textures for reuse. A body request first looks among the kept ones; failing that, shape and
 * layer pixels come from a cache by texture name, are blended at the shown size and uploaded. A
 * halo is coloured from a blurred copy of the shape's alpha, which is kept separately. end_frame
 * reads and clears the mark that body requests set, so it belongs after the frame's last request.
 * The baker owns these textures and must go before its renderer.
 */
#include "engine/sdl/tile_baker.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.hpp"

namespace engine::sdl {
namespace {

struct Rgbaf {
    float r = 0, g = 0, b = 0, a = 0;
};

// Expects four bytes per pixel and coordinates already inside the surface. Rows are stepped by
// pitch, since a row may be padded beyond w * 4 bytes.
inline const Uint8* texel(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch + static_cast<ptrdiff_t>(x) * 4;
}

// Bilinear sample at picture pixel coordinates (fx, fy), edges clamped or (for coordinates within
// one repeat, as the layers give) repeated.
inline Rgbaf sample(const SDL_Surface* s, float fx, float fy, bool repeat) {
    const int w = s->w, h = s->h;
    // Texel centres lie at half coordinates, so fx = 0.5 lands exactly on texel 0 with tx = 0, and
    // fx = 1.0 mixes texels 0 and 1 equally.
    fx -= 0.5f, fy -= 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f), x1 = x0 + 1, y1 = y0 + 1;
    // Within one repeat a neighbour is at most one texel outside, so a single wrap is enough: with
    // w = 64, fx = 0.25 gives x0 = -1, which becomes 63, and x1 = 0. The clamps keep the reads
    // inside the surface for coordinates further out.
    if (repeat) {
        if (x0 < 0) x0 += w;
        if (y0 < 0) y0 += h;
        if (x1 >= w) x1 -= w;
        if (y1 >= h) y1 -= h;
        x0 = std::clamp(x0, 0, w - 1), y0 = std::clamp(y0, 0, h - 1);
        x1 = std::clamp(x1, 0, w - 1), y1 = std::clamp(y1, 0, h - 1);
    } else {
        x0 = std::clamp(x0, 0, w - 1), x1 = std::clamp(x1, 0, w - 1);
        y0 = std::clamp(y0, 0, h - 1), y1 = std::clamp(y1, 0, h - 1);
    }
    const Uint8 *a = texel(s, x0, y0), *b = texel(s, x1, y0), *c = texel(s, x0, y1), *d = texel(s, x1, y1);
    const float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
    // Premultiplied, so a transparent texel's colour does not bleed in.
    const float pa = wa * a[3], pb = wb * b[3], pc = wc * c[3], pd = wd * d[3];
    const float alpha = pa + pb + pc + pd;
    // Stops before the division below when all four weighted alphas are zero.
    if (alpha <= 0.0f) return {};
    // Divides the alpha weighting out again, so the result is a straight colour in 0 to 1, not a
    // premultiplied one.
    const float k = 1.0f / alpha;
    return {(pa * a[0] + pb * b[0] + pc * c[0] + pd * d[0]) * k * (1.0f / 255.0f),
            (pa * a[1] + pb * b[1] + pc * c[1] + pd * d[1]) * k * (1.0f / 255.0f),
            (pa * a[2] + pb * b[2] + pc * c[2] + pd * d[2]) * k * (1.0f / 255.0f), alpha * (1.0f / 255.0f)};
}

// Rounds down rather than towards zero, so negative offsets repeat too: -0.25 gives 0.75.
float frac(float v) { return v - std::floor(v); }
// Clamps first, so an overbright colour cannot wrap around, then rounds to nearest: 0.5 becomes
// 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A texture in the renderer's own channel order (ARGB8888 for the software renderer's window
// surface), so blending it is a straight per-pixel blend and not a conversion per pixel per frame.
SDL_Texture* texture_from(SDL_Renderer* renderer, SDL_Surface* surface) {
    // If the conversion fails, the texture is made from the surface as it came. The caller keeps
    // ownership of surface; only the converted copy is freed here.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, native != nullptr ? native : surface);
    if (native != nullptr) SDL_FreeSurface(native);
    return texture;
}

// Takes ownership of s: it comes back unchanged or is freed in favour of its copy, so the caller
// must use only the result, which is null if the conversion failed. RGBA32 puts the bytes in r, g,
// b, a order in memory, which the byte indexing in sample and compose relies on.
SDL_Surface* as_rgba32(SDL_Surface* s) {
    if (s == nullptr) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

// The caller owns the returned surface and gets null when it could not be created.
SDL_Surface* rounded_shape(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    const float r = 0.16f * static_cast<float>(std::min(w, h));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            // dx and dy measure how far the pixel centre lies beyond the rectangle inset by r.
            // Along a straight side only one of them is above zero, so the same distance formula
            // serves sides and corners. For 100 × 100, r is 16: the corner pixel has dx = dy =
            // 15.5, a distance of about 21.9, and ends up transparent.
            const float dx = std::max({r - fx, fx - (static_cast<float>(w) - r), 0.0f});
            const float dy = std::max({r - fy, fy - (static_cast<float>(h) - r), 0.0f});
            const float outside = std::sqrt(dx * dx + dy * dy) - r;  // > 0 outside the corner arc
            // A ramp one pixel wide centred on the outline: half alpha on the arc itself, full
            // from half a pixel inside, none from half a pixel outside.
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(alpha * 255.0f));
        }
    return s;
}

// The blurs are plain vectors and free themselves; surfaces and textures need the SDL calls.
TileBaker::~TileBaker() {
    for (auto& [key, body] : _bodies) free_body(body);
    for (auto& [name, s] : _surfaces)
        if (s != nullptr) SDL_FreeSurface(s);
    drop_halos();
}

void TileBaker::free_body(Body& body) {
    if (body.picture.texture != nullptr) SDL_DestroyTexture(body.picture.texture);
    body.picture = {};
}

// The result stays owned by _surfaces and must not be freed by callers. The name alone is the key,
// so different pictures need different names.
SDL_Surface* TileBaker::pixels_of(const Texture& texture) {
    if (auto it = _surfaces.find(texture.name); it != _surfaces.end()) return it->second;
    SDL_Surface* s = nullptr;
    TileShape shape;
    if (!texture.file.empty()) {
        s = as_rgba32(IMG_Load(texture.file.string().c_str()));
        if (s == nullptr) log::error("sdl, could not load picture " + texture.file.string() + ", ex: " + IMG_GetError());
    } else if (tile_shape_of(texture, shape)) {
        s = rounded_shape(texture.width, texture.height);
    }
    _surfaces[texture.name] = s;  // a bad picture is reported once
    return s;
}

// Neither the shape nor the layer pictures are freed here, and the caller owns the result. Without
// a shape the surface is returned with no body drawn in it.
SDL_Surface* TileBaker::compose(const TileLook& look, SDL_Surface* shape, int width, int height,
                                const SDL_Surface* layer_pictures[2]) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr || shape == nullptr) return out;
    const Color base = look.base.clamped();
    // Shape pixels per output pixel: a 256 wide shape made 128 wide gives 2, so output column 0
    // samples at 1.0, midway between texels 0 and 1.
    const float sx = static_cast<float>(shape->w) / static_cast<float>(width);
    const float sy = static_cast<float>(shape->h) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        const float t = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);  // texture v runs upwards
        for (int x = 0; x < width; ++x) {
            const Rgbaf body = sample(shape, (static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy, false);
            float r = body.r * base.r, g = body.g * base.g, b = body.b * base.b;
            const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            for (int i = 0; i < 2; ++i) {
                const SDL_Surface* picture = layer_pictures[i];
                if (picture == nullptr || body.a <= 0.0f) continue;
                const TileLook::Layer& layer = look.layers[i];
                const float u = frac(layer.offset.x + layer.tiling.x * s);
                const float v = frac(layer.offset.y + layer.tiling.y * t);
                // 1 - v turns the upward texture coordinate back into a row counted from the top
                // of the picture.
                const Rgbaf m = sample(picture, u * static_cast<float>(picture->w), (1.0f - v) * static_cast<float>(picture->h), true);
                const Color c = layer.color.clamped();
                const float a = m.a * c.a;
                // Moves the colour towards the layer's by its alpha: 0.2 under a layer of 1.0 at
                // alpha 0.5 becomes 0.6. The second layer is mixed over the result of the first,
                // so their order matters.
                r += (m.r * c.r - r) * a;
                g += (m.g * c.g - g) * a;
                b += (m.b * c.b - b) * a;
            }
            Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
            // The shape's own alpha: the layers never reach past its edge.
            p[0] = byte(r), p[1] = byte(g), p[2] = byte(b), p[3] = byte(body.a * base.a);
        }
    }
    return out;
}

Picture TileBaker::body(const MaterialRef& material, const Texture& shape, int pixels) {
    if (!material) return {};
    // A material may be shown at two sizes in one frame (a tile on the board and a smaller one
    // elsewhere): a body for each, not one made again and again.
    const auto [first, last] = _bodies.equal_range(material.get());
    // A body of this material not asked for since the last end_frame. Its entry can be remade in
    // place, while one already handed out this frame has to keep its texture.
    Body* spare = nullptr;
    for (auto it = first; it != last; ++it) {
        Body& body = it->second;
        // The map key is a bare address, which a new material may get after the old one is freed;
        // the weak pointer tells them apart. The version catches changes to a material that is
        // still alive.
        const bool same_material = !body.material.expired() && body.material.lock() == material &&
                                   body.version == material->version() && body.shape == &shape;
        // A slide's punch or a spin changes the shown size for a moment: keep the picture unless the
        // size changes for real (a new window or camera).
        const bool size_fits = body.width > 0 && pixels <= body.width * 13 / 10 && pixels * 10 >= body.width * 6;
        // A body 100 wide serves requests from 60 to 130 pixels.
        if (same_material && size_fits && body.picture) {
            body.used = true;
            return body.picture;
        }
        if (!body.used && spare == nullptr) spare = &body;
    }
    Body& entry = spare != nullptr ? *spare : _bodies.emplace(material.get(), Body{})->second;
    entry.used = true;
    free_body(entry);
    entry.material = material;
    entry.version = material->version();
    entry.shape = &shape;
    const TileLook look = read_tile_look(*material);
    SDL_Surface* shape_pixels = pixels_of(look.base_texture ? *look.base_texture : shape);
    if (shape_pixels == nullptr) return {};
    // Made at the shown size (never above the shape picture's), so no scaling blurs or aliases it.
    const int width = std::clamp(pixels, 8, std::max(8, shape_pixels->w));
    // Keeps the proportions of the shape: a 200 × 100 picture asked for at 80 is made 80 × 40.
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * static_cast<float>(shape_pixels->h) /
                                                                static_cast<float>(shape_pixels->w))));
    const SDL_Surface* layers[2] = {nullptr, nullptr};
    // Layers that are not visible stay null, which compose skips.
    for (int i = 0; i < 2; ++i)
        if (look.layers[i].visible()) layers[i] = pixels_of(*look.layers[i].texture);
    SDL_Surface* composed = compose(look, shape_pixels, width, height, layers);
    ++_bodies_made;
    if (composed != nullptr) {
        entry.picture.texture = texture_from(_renderer, composed);
        entry.picture.width = composed->w;
        entry.picture.height = composed->h;
        if (entry.picture.texture != nullptr) SDL_SetTextureBlendMode(entry.picture.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(composed);
    }
    // The width really made, after clamping, is what later requests are compared with.
    entry.width = width;
    return entry.picture;
}

const TileBaker::Blur& TileBaker::blur_of(const Texture& shape) {
    if (auto it = _blurs.find(shape.name); it != _blurs.end()) return it->second;
    // Entered before the pixels are known, so a shape without pixels leaves an empty blur that
    // halo turns into an empty picture without trying to load again.
    Blur& blur = _blurs[shape.name];
    SDL_Surface* source = pixels_of(shape);
    if (source == nullptr) return blur;
    // A quarter-size canvas is plenty for a blur; three box passes come close to a Gaussian.
    const int sw = std::max(4, source->w / 4), sh = std::max(4, source->h / 4);
    const int mx = static_cast<int>(std::lround(static_cast<float>(sw) * halo_margin));
    const int my = static_cast<int>(std::lround(static_cast<float>(sh) * halo_margin));
    const int w = sw + 2 * mx, h = sh + 2 * my;
    // Two buffers, because each direction must read values that its own pass has not yet
    // overwritten.
    std::vector<float> a(static_cast<size_t>(w * h), 0.0f), tmp(a.size());
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            a[static_cast<size_t>((y + my) * w + x + mx)] =
                sample(source, (static_cast<float>(x) + 0.5f) * 4.0f, (static_cast<float>(y) + 0.5f) * 4.0f, false).a;
    // Three passes spread the alpha by 3 * radius, which stays within mx once mx is at least 3, so
    // the halo fades out before the left and right borders. A 256 wide shape gives sw = 64, mx =
    // 14, radius = 4 and a reach of 12.
    const int radius = std::max(1, mx / 3);
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from a into tmp, then columns from tmp back into a. Splitting the box this way
        // costs 9 + 9 reads per pixel at radius 4 instead of 81.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += a[static_cast<size_t>(y * w + std::clamp(x + k, 0, w - 1))];
                tmp[static_cast<size_t>(y * w + x)] = sum / static_cast<float>(2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += tmp[static_cast<size_t>(std::clamp(y + k, 0, h - 1) * w + x)];
                a[static_cast<size_t>(y * w + x)] = sum / static_cast<float>(2 * radius + 1);
            }
    }
    blur.width = w, blur.height = h;
    blur.alpha.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i) blur.alpha[i] = byte(a[i]);
    return blur;
}

Picture TileBaker::halo(const Texture& shape, Rgba8 color) {
    const auto key = std::make_tuple(shape.name, color.r, color.g, color.b, color.a);
    if (auto it = _halos.find(key); it != _halos.end()) return it->second;
    // This destroys textures handed out earlier, so a Picture kept by a caller is no longer valid
    // once halos_dropped has moved on.
    if (_halos.size() >= most_halos_kept) drop_halos();  // themes changed colours many times
    Picture picture;
    const Blur& blur = blur_of(shape);
    if (!blur.alpha.empty()) {
        if (SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, blur.width, blur.height, 32, SDL_PIXELFORMAT_RGBA32)) {
            for (int y = 0; y < blur.height; ++y) {
                auto* row = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
                for (int x = 0; x < blur.width; ++x) {
                    Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;
                    p[0] = color.r, p[1] = color.g, p[2] = color.b;
                    // Adding 127 rounds the division to nearest: 200 * 128 gives 100. The product
                    // is computed as int, so it cannot overflow a byte before the division.
                    p[3] = static_cast<Uint8>((blur.alpha[static_cast<size_t>(y * blur.width + x)] * color.a + 127) / 255);
                }
            }
            picture.texture = texture_from(_renderer, out);
            picture.width = blur.width;
            picture.height = blur.height;
            SDL_FreeSurface(out);
        }
    }
    // Empty pictures are kept too, so a failed halo is not tried again until the halos are
    // dropped.
    _halos[key] = picture;
    return picture;
}

// The blurs stay, so making a halo again only repeats the colouring and the upload.
void TileBaker::drop_halos() {
    ++_halos_dropped;
    for (auto& [key, halo] : _halos)
        if (halo.texture != nullptr) SDL_DestroyTexture(halo.texture);
    _halos.clear();
}

void TileBaker::end_frame() {
    for (auto it = _bodies.begin(); it != _bodies.end();) {
        // A body survives only if it was requested since the last call and its material still
        // lives. Clearing the mark means it must be requested again before the next call.
        if (!it->second.used || it->second.material.expired()) {
            free_body(it->second);
            it = _bodies.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace engine::sdl
