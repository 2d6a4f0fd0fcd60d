/*
 * Drains the SDL queue into handler calls, keeping just enough state to report pause, quit and one
 * pointer. pump passes each event to handle, which sends pause causes through update_pause and
 * mouse or finger positions through pointer. Positions become output pixels first and reference
 * pixels second, both with the window's current sizes, so a resize has to reach refresh_size
 * before later positions are converted. Handlers run inside the call, and unset ones are skipped.
 */
#include "engine/sdl/sdl_events.hpp"

#include "engine/sdl/sdl_window.hpp"

namespace engine::sdl {

bool SdlEvents::pump(const PlatformHandlers& handlers) {
    SDL_Event event;
    // handle stands left of the || below, so each event is still handled once changes is true.
    bool changes = false;
    while (SDL_PollEvent(&event) != 0) changes = handle(event, handlers) || changes;
    return changes;
}

// Three independent causes make one paused state, and only a change of the combined state is
// reported. Minimising and then losing focus calls pause(true) once; restoring while still
// unfocused calls nothing; regaining focus then calls pause(false). The flags are stored first, so
// a handler asking paused() gets the new answer.
void SdlEvents::update_pause(bool minimised, bool unfocused, bool background, const PlatformHandlers& handlers) {
    const bool before = paused();
    _minimised = minimised;
    _unfocused = unfocused;
    _background = background;
    if (paused() != before && handlers.pause) handlers.pause(paused());
}

void SdlEvents::pointer(PointerPhase phase, float output_x, float output_y, bool touch,
                        const PlatformHandlers& handlers) {
    // Tracked even without a pointer handler, so pointer_down() stays right.
    if (phase == PointerPhase::press) _pointer_down = true;
    if (phase == PointerPhase::release) _pointer_down = false;
    if (!handlers.pointer) return;
    const auto& box = _window.letterbox();
    handlers.pointer(PointerSample{phase, box.to_reference_x(output_x), box.to_reference_y(output_y), touch});
}

// Leaving the switch by break answers true, even for an ignored second finger; only event types
// without a case answer false.
bool SdlEvents::handle(const SDL_Event& event, const PlatformHandlers& handlers) {
    switch (event.type) {
        case SDL_QUIT:
            // Closing the last window makes SDL send both a close and a quit event; _quit lets the
            // handler run for the first of them only.
            if (!_quit && handlers.quit) handlers.quit();
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            update_pause(_minimised, _unfocused, true, handlers);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            update_pause(_minimised, _unfocused, false, handlers);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Not HIDDEN/SHOWN: X11 sends a HIDDEN while mapping a new window.
                case SDL_WINDOWEVENT_MINIMIZED:
                    update_pause(true, _unfocused, _background, handlers);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    update_pause(false, _unfocused, _background, handlers);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    update_pause(_minimised, true, _background, handlers);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    update_pause(_minimised, false, _background, handlers);
                    break;
                // Renews the letterbox and the densities that the pointer cases below multiply by.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    _window.refresh_size();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!_quit && handlers.quit) handlers.quit();
                    _quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            // Mouse positions come in window points: x = 100 at density 2 is output pixel 200.
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::press : PointerPhase::release,
                    static_cast<float>(event.button.x) * _window.pixel_density_x(),
                    static_cast<float>(event.button.y) * _window.pixel_density_y(), false, handlers);
            break;
        case SDL_MOUSEWHEEL:
            if (handlers.wheel) handlers.wheel(event.wheel.preciseY);
            break;
        case SDL_TEXTINPUT:
            if (handlers.text) handlers.text(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (handlers.key) handlers.key(event.key.keysym.sym);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(PointerPhase::move, static_cast<float>(event.motion.x) * _window.pixel_density_x(),
                    static_cast<float>(event.motion.y) * _window.pixel_density_y(), false, handlers);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // One pointer: the first finger down is it until it lifts; others are ignored.
            if (event.type == SDL_FINGERDOWN) {
                // With fingers A and B down, B is ignored. When A lifts, B still does not take
                // over: its moves fail the _finger_down test until a new finger goes down.
                if (_finger_down) break;
                _finger_down = true;
                _finger = event.tfinger.fingerId;
            } else if (!_finger_down || event.tfinger.fingerId != _finger) {
                break;
            }
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::press
                                       : event.type == SDL_FINGERUP ? PointerPhase::release
                                                                    : PointerPhase::move;
            if (event.type == SDL_FINGERUP) _finger_down = false;
            // Finger positions are fractions of the window: 0.5 on an output 1080 wide is pixel
            // 540.
            pointer(phase, event.tfinger.x * static_cast<float>(_window.output_width()),
                    event.tfinger.y * static_cast<float>(_window.output_height()), true, handlers);
            break;
        }
        default:
            // Sound devices, key maps, the loop's own wake-ups: nothing shown changes.
            return false;
    }
    return true;
}

}  // namespace engine::sdl
