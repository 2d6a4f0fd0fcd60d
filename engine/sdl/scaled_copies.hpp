#pragma once
// Pictures kept scaled, turned by quarter turns and mirrored as they are drawn, for the software
// renderer: a picture drawn the same way frame after frame (a board plate, the tile bodies, a letter
// resting on its side) is then copied pixel for pixel instead of being scaled and turned again every
// frame. A way of drawing is kept once it was asked for in two drawn frames in a row, so a picture
// that grows and shrinks (a punch) makes no copies; copies unused for a while, or beyond a total
// size, are dropped. Whoever destroys a texture that may have copies calls forget first.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

class ScaledCopies {
public:
    static constexpr uint64_t unused_frames_kept = 120;
    static constexpr int64_t most_pixels = 8'000'000;  // 32 MB of copies

    explicit ScaledCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The region of texture scaled to width × height, then turned clockwise by quarter_turns × 90°
    // and mirrored by flip (SDL_RendererFlip) about its centre; null while it is not kept (yet).
    SDL_Texture* copy(SDL_Texture* texture, const SDL_Rect& region, int width, int height, int quarter_turns = 0,
                      int flip = SDL_FLIP_NONE);
    // Drops the copies of a texture that is going away.
    void forget(SDL_Texture* texture);
    // Once per drawn frame.
    void next_frame();
    size_t size() const { return _copies.size(); }

private:
    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, int, int>;
    struct Copy {
        SDL_Texture* texture = nullptr;
        uint64_t used = 0;
        int64_t pixels = 0;
    };
    SDL_Texture* make(const Key& key);
    void drop_oldest_beyond(int64_t pixels);

    SDL_Renderer* _renderer;
    std::map<Key, Copy> _copies;
    std::map<Key, uint64_t> _asked;  // sizes asked for, by the frame they were last asked in
    uint64_t _frame = 1;
    int64_t _pixels = 0;
};

}  // namespace engine::sdl
