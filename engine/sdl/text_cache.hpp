#pragma once
// Text drawn through SDL_ttf (UTF-8, so "×", "♫" and accented letters come through). A font file is
// read once and kept in memory; each pixel size of it is opened once from there and kept. A text is
// rendered once in white per text, font and pixel size and kept as a texture; colours are applied
// when it is drawn. The least recently used texts are dropped beyond a fixed count.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "engine/sdl/scaled_copies.hpp"

namespace engine::sdl {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    // copies (optional): told when a text's texture goes.
    explicit TextCache(SDL_Renderer* renderer, size_t capacity = 256, ScaledCopies* copies = nullptr)
        : _renderer(renderer), _capacity(capacity), _copies(copies) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // A font file and pixel size; null (logged once per file) when it cannot be opened.
    TTF_Font* font(const std::filesystem::path& file, int pixel_size);
    // The rendered text; an empty texture for an empty text or a font that did not open.
    TextTexture text(const std::string& utf8, const std::filesystem::path& font_file, int pixel_size);

    size_t cached_texts() const { return _texts.size(); }
    // Since the cache began: fonts (file and size) opened, font files read, texts rendered.
    size_t fonts_opened() const { return _fonts_opened; }
    size_t font_files_read() const { return _files.size(); }
    size_t texts_rendered() const { return _texts_rendered; }

private:
    using FontKey = std::pair<std::string, int>;
    using TextKey = std::tuple<std::string, std::string, int>;
    struct Entry {
        TextTexture value;
        std::list<TextKey>::iterator use;
    };

    SDL_Renderer* _renderer;
    size_t _capacity;
    ScaledCopies* _copies;
    // The bytes of a font file; empty when it could not be read.
    const std::string& file_bytes(const std::string& file);

    std::map<std::string, std::string> _files;  // outlive the fonts opened from them
    std::map<FontKey, TTF_Font*> _fonts;
    size_t _fonts_opened = 0;
    size_t _texts_rendered = 0;
    std::map<TextKey, Entry> _texts;
    std::list<TextKey> _uses;  // most recent first
};

}  // namespace engine::sdl
