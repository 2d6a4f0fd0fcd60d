/*
 * Answers a request for a scaled, turned or mirrored region with a ready-made texture, or with
 * null while there is none. A request first looks among the kept copies, then in a record of
 * recent asks, and only a repeated or at_once ask renders a new copy. A frame counter, advanced by
 * next_frame, dates both maps and decides what expires. The pixel total goes up and down with the
 * copies, so every removal destroys the texture, subtracts its pixels and erases the entry
 * together.
 */
#include "engine/sdl/scaled_copies.hpp"

#include <algorithm>

namespace engine::sdl {

ScaledCopies::~ScaledCopies() {
    for (auto& [key, copy] : _copies) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* ScaledCopies::copy(SDL_Texture* texture, const SDL_Rect& region, int width, int height, int quarter_turns,
                                int flip, bool at_once) {
    if (texture == nullptr || width <= 0 || height <= 0) return nullptr;
    // Masking folds equal turns into one key: 5 becomes 1 and -1 becomes 3.
    const Key key{texture, region.x, region.y, region.w, region.h, width, height, quarter_turns & 3, flip};
    if (auto it = _copies.find(key); it != _copies.end()) {
        it->second.used = _frame;
        return it->second.texture;
    }
    auto [asked, first] = _asked.try_emplace(key, _frame);
    // Asked in frame 7 and again in 8, 7 + 1 == 8 holds and the copy is made; a second ask within
    // frame 7 does not count.
    const bool asked_last_frame = !first && asked->second + 1 == _frame;
    asked->second = _frame;
    if (!(asked_last_frame || at_once) || static_cast<int64_t>(width) * height > largest_copy()) return nullptr;
    // The ask is dropped even if make then fails, so without at_once a new try takes two more
    // frames.
    _asked.erase(asked);
    return make(key);
}

SDL_Texture* ScaledCopies::make(const Key& key) {
    const auto [texture, x, y, w, h, width, height, quarter_turns, flip] = key;
    const SDL_Rect region{x, y, w, h};
    const bool sideways = (quarter_turns & 1) != 0;
    const int copy_w = sideways ? height : width, copy_h = sideways ? width : height;
    const int64_t pixels = static_cast<int64_t>(width) * height;
    // Room is made before the new texture exists, so the total including it stays within the
    // budget.
    drop_oldest_beyond(most_pixels() - pixels);
    // A picture without alpha keeps its format, which the software renderer copies and scales
    // directly into a frame of that format; anything else is blended fastest from ARGB8888.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (Uint32 source = 0; SDL_QueryTexture(texture, &source, nullptr, nullptr, nullptr) == 0 &&
                           !SDL_ISPIXELFORMAT_ALPHA(source) && SDL_BYTESPERPIXEL(source) == 4)
        format = source;
    SDL_Texture* made = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, copy_w, copy_h);
    if (made == nullptr) return nullptr;
    // Back on a target picture, SDL keeps neither its viewport nor its clip: they are put back.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(_renderer, &viewport);
    SDL_RenderGetClipRect(_renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_SetRenderTarget(_renderer, made);
    // The picture as it is, alpha included: no tint, no blending into what the copy held.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Turned about the centre of the copy: the box before turning straddles it.
    const SDL_Rect box{(copy_w - width) / 2, (copy_h - height) / 2, width, height};
    SDL_RenderCopyEx(_renderer, texture, &region, &box, 90.0 * quarter_turns, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    // The source texture is shared with ordinary drawing, so its tint and blending are put back.
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetRenderTarget(_renderer, target);
    if (target != nullptr) {
        SDL_RenderSetViewport(_renderer, &viewport);
        SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    _copies[key] = Copy{made, _frame, pixels};
    _pixels += pixels;
    return made;
}

// Keys hold the bare pointer: a later texture at the same address would otherwise match old copies
// or asks.
void ScaledCopies::forget(SDL_Texture* texture) {
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (std::get<0>(it->first) != texture) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        _pixels -= it->second.pixels;
        it = _copies.erase(it);
    }
    std::erase_if(_asked, [texture](const auto& entry) { return std::get<0>(entry.first) == texture; });
}

void ScaledCopies::set_window_pixels(int64_t pixels) {
    if (pixels <= 0 || pixels == _window_pixels) return;
    _window_pixels = pixels;
    drop_oldest_beyond(most_pixels());
}

void ScaledCopies::next_frame() {
    ++_frame;
    // Asks from the frame just ended survive, since copy compares against them.
    std::erase_if(_asked, [this](const auto& entry) { return entry.second + 1 < _frame; });
    for (auto it = _copies.begin(); it != _copies.end();) {
        // A copy last used in frame 10 stays through frame 130 and goes at 131.
        if (it->second.used + unused_frames_kept >= _frame) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        _pixels -= it->second.pixels;
        it = _copies.erase(it);
    }
}

void ScaledCopies::drop_oldest_beyond(int64_t pixels) {
    // The empty check ends the loop even for a budget below zero.
    while (_pixels > pixels && !_copies.empty()) {
        auto oldest = std::min_element(_copies.begin(), _copies.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        SDL_DestroyTexture(oldest->second.texture);
        _pixels -= oldest->second.pixels;
        _copies.erase(oldest);
    }
}

}  // namespace engine::sdl
