#pragma once
// The endless scroll of a background layer: two copies of a picture side by side under the layer's
// holder, moving right along local x. When the leading move ends the copy that left the frame is
// destroyed, a new one is made one width to the left, and both move on by one width, for ever.
// Destroying the copies (or killing their moves) ends the chain.
#include <functional>
#include <memory>

namespace engine {
class SceneObject;
}

struct EndlessScroll {
    engine::SceneObject* holder = nullptr;
    const engine::SceneObject* picture_template = nullptr;
    float width = 0.0f;     // of one picture, in the holder's units
    float duration = 0.0f;  // seconds per step
    // The smallest move that shows (a screen pixel, in the holder's units): the copies move by whole
    // steps, and only a frame in which they move is drawn. 0: they move smoothly, every frame drawn.
    float pixel = 0.0f;
    // With whole-pixel moves: how often a move may show, on ticks of game time that every scroll
    // shares, so that several slow layers move in the same frames. 0: in any frame.
    float moves_per_second = 0.0f;
    // A copy was made (to colour it, to keep it) / is about to be destroyed.
    std::function<void(engine::SceneObject&)> on_created;
    std::function<void(engine::SceneObject&)> on_destroyed;
};

// The copy whose move has just ended, and the one beside it that has left the frame.
using EndlessScrollStepEnded = std::function<void(engine::SceneObject& arrived, engine::SceneObject& leaving)>;

// The first segment: copies at start_x and start_x + width, moving to first_target_x and
// first_target_x + width; when the first copy arrives, step_ended(first, second).
void endless_scroll_first_segment(const std::shared_ptr<const EndlessScroll>& scroll, float start_x, float first_target_x,
                                  EndlessScrollStepEnded step_ended);
// A later step: `leaving` is destroyed, a new copy is made one width left of `arrived`, and both move
// one width on; when the new copy arrives, step_ended(new copy, arrived).
void endless_scroll_next_segment(const std::shared_ptr<const EndlessScroll>& scroll, engine::SceneObject& arrived,
                                 engine::SceneObject& leaving, EndlessScrollStepEnded step_ended);
// Both, chained for ever.
void endless_scroll_start(const EndlessScroll& scroll, float start_x, float first_target_x);
