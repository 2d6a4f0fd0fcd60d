#pragma once
// Turns SDL's events into the engine's platform events: pause and resume (minimised, hidden, focus
// lost or the system sending the application to the background), quit (window closed), and one
// pointer made of the mouse and the first finger, in reference-frame pixels.
#include <SDL.h>

#include <functional>
#include <string>

namespace engine::sdl {

class SdlWindow;

enum class PointerPhase { press, release, move };

struct PointerSample {
    PointerPhase phase = PointerPhase::move;
    float x = 0.0f;  // reference pixels, origin top left
    float y = 0.0f;
    bool touch = false;  // a finger: its release also ends the pointer's presence
};

struct PlatformHandlers {
    std::function<void(bool)> pause;
    std::function<void()> quit;
    std::function<void(const PointerSample&)> pointer;
    // The wheel (steps, positive away from the user), typed text, and the editing keys.
    std::function<void(float)> wheel;
    std::function<void(const std::string&)> text;
    std::function<void(SDL_Keycode)> key;
};

class SdlEvents {
public:
    explicit SdlEvents(SdlWindow& window) : _window(window) {}
    // Drains SDL's queue and calls the handlers; pause(true/false) only on a change of state.
    // True when an event may change the picture (input, a window or application change).
    bool pump(const PlatformHandlers& handlers);
    // One event, for tests that push synthetic events; the same answer as pump.
    bool handle(const SDL_Event& event, const PlatformHandlers& handlers);

    bool quit_requested() const { return _quit; }
    bool paused() const { return _minimised || _unfocused || _background; }
    bool pointer_down() const { return _pointer_down; }

private:
    void update_pause(bool minimised, bool unfocused, bool background, const PlatformHandlers& handlers);
    void pointer(PointerPhase phase, float output_x, float output_y, bool touch, const PlatformHandlers& handlers);

    SdlWindow& _window;
    bool _quit = false;
    bool _minimised = false;
    bool _unfocused = false;
    bool _background = false;
    bool _pointer_down = false;
    SDL_FingerID _finger = 0;
    bool _finger_down = false;
};

}  // namespace engine::sdl
