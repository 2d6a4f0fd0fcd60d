/*
 * Renders each text once per font file and pixel size and keeps the textures, dropping the least
 * recently used beyond the capacity. text looks up the texture, and on a miss asks font, which
 * opens the file from bytes held by file_bytes. Fonts and file bytes stay until the cache is
 * destroyed.
 */
#include "engine/sdl/text_cache.hpp"

#include <algorithm>

#include "engine/content_file.hpp"
#include "engine/log.hpp"

namespace engine::sdl {

// Runs while the renderer still exists, and closes the fonts before the bytes they read from go.
TextCache::~TextCache() {
    for (auto& [key, entry] : _texts) SDL_DestroyTexture(entry.value.texture);
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
}

const std::string& TextCache::file_bytes(const std::string& file) {
    if (auto it = _files.find(file); it != _files.end()) return it->second;
    // An unreadable file is kept as empty bytes, so it is not read again.
    return _files.emplace(file, content::read_file_text(file).value_or("")).first->second;
}

TTF_Font* TextCache::font(const std::filesystem::path& file, int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, 1024);
    FontKey key{file.string(), pixel_size};
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // Asked before file_bytes adds the file, so a bad file is logged once, not for each size.
    const bool first_of_file = !_files.contains(key.first);
    const std::string& bytes = file_bytes(key.first);
    TTF_Font* font = nullptr;
    if (bytes.empty()) {
        SDL_SetError("the file is missing, empty or unreadable");
    } else {
        ++_fonts_opened;
        // SDL does not copy the bytes: they must stay in place while the font is open. The 1 lets
        // the font close the stream.
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixel_size);
    }
    if (font == nullptr && first_of_file) log::error("sdl, could not open font " + key.first + ", ex: " + TTF_GetError());
    // A null font is stored too, so a failed size is not retried.
    _fonts.emplace(key, font);
    return font;
}

// The cache keeps ownership: the returned texture is valid only until a later call evicts it.
TextTexture TextCache::text(const std::string& utf8, const std::filesystem::path& font_file, int pixel_size) {
    if (utf8.empty()) return {};
    TextKey key{utf8, font_file.string(), pixel_size};
    if (auto it = _texts.find(key); it != _texts.end()) {
        // Moves the key to the front without invalidating the stored iterator.
        _uses.splice(_uses.begin(), _uses, it->second.use);
        return it->second.value;
    }
    TTF_Font* f = font(font_file, pixel_size);
    if (f == nullptr) return {};
    TextTexture made;
    // Several lines when the text has line breaks (a wrap length of 0 breaks at "\n" only).
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = utf8.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(f, utf8.c_str(), white)
                                                                 : TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, 0);
    ++_texts_rendered;
    if (surface != nullptr) {
        made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (made.texture == nullptr) {
        log::warning("sdl, could not render a text, ex: " + std::string(TTF_GetError()));
        return {};
    }
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    // The key goes in first, because the entry stores its place in the list.
    _uses.push_front(key);
    _texts.emplace(key, Entry{made, _uses.begin()});
    while (_texts.size() > _capacity) {
        auto oldest = _texts.find(_uses.back());
        // Copies made from this texture are dropped before the texture itself is destroyed.
        if (_copies != nullptr) _copies->forget(oldest->second.value.texture);
        SDL_DestroyTexture(oldest->second.value.texture);
        _texts.erase(oldest);
        _uses.pop_back();
    }
    return made;
}

}  // namespace engine::sdl
