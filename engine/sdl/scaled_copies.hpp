#pragma once
// Pictures kept scaled, turned by quarter turns and mirrored as they are drawn, for the software
// renderer: a picture drawn the same way frame after frame (a board plate, the tile bodies, a letter
// resting on its side) is then copied pixel for pixel instead of being scaled and turned again every
// frame. A way of drawing is kept once it was asked for in two drawn frames in a row, so a picture
// that grows and shrinks (a punch) makes no copies; copies unused for a while, or beyond a total
// size, are dropped. Sizes follow the window: one copy may be as large as the window's pixels (and
// a little more), and all of them together window_copies times the window. Whoever destroys a texture that may have copies
// calls forget first.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

class ScaledCopies {
public:
    static constexpr uint64_t unused_frames_kept = 120;
    // The budget of all copies, in windows of pixels.
    static constexpr int64_t window_copies = 6;

    explicit ScaledCopies(SDL_Renderer* renderer, int64_t window_pixels = 540 * 960)
        : _renderer(renderer), _window_pixels(window_pixels) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The region of texture scaled to width × height, then turned clockwise by quarter_turns × 90°
    // and mirrored by flip (SDL_RendererFlip) about its centre; null while it is not kept (yet).
    // at_once: kept at the first ask (a picture drawn only now and then, the same way each time).
    SDL_Texture* copy(SDL_Texture* texture, const SDL_Rect& region, int width, int height, int quarter_turns = 0,
                      int flip = SDL_FLIP_NONE, bool at_once = false);
    // The window's size in output pixels (after a resize); copies beyond the new budget go.
    void set_window_pixels(int64_t pixels);
    // A picture cut to what shows reaches up to one of its pixels past the window's edges.
    int64_t largest_copy() const { return _window_pixels * 3 / 2; }
    int64_t most_pixels() const { return window_copies * _window_pixels; }
    int64_t pixels() const { return _pixels; }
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
    int64_t _window_pixels;
    std::map<Key, Copy> _copies;
    std::map<Key, uint64_t> _asked;  // sizes asked for, by the frame they were last asked in
    uint64_t _frame = 1;
    int64_t _pixels = 0;
};

}  // namespace engine::sdl
