#pragma once
// "Something on screen changed": the signal that decides which frames are drawn. A frame is drawn
// only when its picture may differ from the last drawn one; while nothing moves and nothing is due,
// a window's loop waits for the next event (looking in every FrameLoop::quiet_poll_seconds).
//
// The engine raises the signal itself for input and window changes, posted main-thread work and
// messages, running tweens, objects created, activated, moved or destroyed,
// components enabled or disabled, live particles, button colour fades, and the setters of what is
// drawn (texts, colours, sprites, rectangles, materials, meshes, the camera's size) when the value
// changes. Public fields written directly (renderer._color = ...) raise nothing, and neither does
// a routine that resumes: one that waits on work in progress costs no frame.
//
// A component that changes the picture any other way (something moved by hand each frame, a
// scrolling layer, an animation of its own) calls redraw::request() in every frame it changes it:
// that frame is drawn and the next one follows at the display rate. A change that comes later
// without any of the above (a slow scroll reaching its next whole pixel in 0.4 s) asks for a frame
// then with redraw::frame_in(0.4), and calls request() in that frame when it moves.
#include <cstddef>
#include <functional>
#include <utility>

namespace engine::redraw {

// Main thread: this frame's picture changes (called after drawing: the next frame's).
void request();
// Main thread: sets a drawn field, requesting a redraw when the value differs.
template <typename T, typename V>
void assign(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    request();
}
// Main thread: a frame (drawn only if something requests it) no later than this many real seconds
// from now.
void frame_in(double seconds);

// Any thread: wakes a loop waiting for events (posted work and queued messages call it).
void wake();
// The back end's way of waking its loop (safe from any thread); empty: none.
void set_waker(std::function<void()> waker);

// For the frame loop: whether the picture changed since the last take, clearing it ...
bool take_request();
// ... or without clearing it.
bool pending();
// Real seconds until the earliest frame asked for with frame_in (0 when due; infinity: none).
double seconds_until_requested_frame();
// At the start of a frame: forgets the frame_in requests this frame serves.
void serve_due_frames();
// How many frame_in requests are still waiting for their frame (tests).
size_t waiting_frames();
// Drops every request (tests, a new loop).
void reset();

}  // namespace engine::redraw
