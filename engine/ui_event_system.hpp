#pragma once
// Pointer events of the interface. The back end's pointer (screen pixels, bottom-left origin)
// reaches the canvases of the scene: the topmost raycast target under the point takes the event,
// and the first component on it or up its parents that handles that kind of event runs it. A
// target without a handler (an image, the full-screen blocker) swallows the event.
//
//   press    the handler of the hit target for presses (a button, a slider, a scroll view...)
//   release  the handler that took the press
//   click    on release, when the release hits the handler that took the press and no drag began
//   drag     after the pointer moved drag_threshold reference pixels with the button down, the
//            first drag handler up from the pressed target takes the moves; a press held by another
//            handler is then cancelled (a scroll list's cell is not clicked by scrolling); a
//            press on a list that is still gliding only stops it
//   enter/exit  the hovered selectable, for the highlighted look
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class Scene;
class SceneObject;
class Canvas;
class Component;
class Graphic;
class Selectable;
class InputField;

struct UiPointerEvent {
    Vector2 position;        // canvas space
    Vector2 press_position;  // where the pointer went down
    Vector2 delta;           // movement since the last event (drags)
};

// Mixed into components that take pointer events. A component answers which kinds it wants.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual bool handles_press() const { return false; }
    virtual bool handles_click() const { return false; }
    virtual bool handles_drag() const { return false; }
    virtual bool handles_scroll() const { return false; }
    virtual void on_ui_press(const UiPointerEvent&) {}
    virtual void on_ui_release(const UiPointerEvent&) {}
    virtual void on_ui_click(const UiPointerEvent&) {}
    virtual void on_ui_drag_begin(const UiPointerEvent&) {}
    virtual void on_ui_drag(const UiPointerEvent&) {}
    virtual void on_ui_drag_end(const UiPointerEvent&) {}
    virtual void on_ui_scroll(Vector2 /*canvas_point*/, float /*amount*/) {}
    virtual void on_ui_enter() {}
    virtual void on_ui_exit() {}
    // The first drag handler up from a pressed target hears the press before anyone else; true
    // means the press only stopped its motion (a gliding list caught by the finger) and goes no
    // further, though it may still become a drag.
    virtual bool on_ui_press_stops_motion() { return false; }
};

class UiEventSystem {
public:
    static constexpr float drag_threshold = 10.0f;

    // The scene's event system (made on first use; a canvas makes it when it is enabled).
    static UiEventSystem& of(Scene& scene);

    void pointer_move(Vector2 screen_point);
    void pointer_press(Vector2 screen_point);
    void pointer_release(Vector2 screen_point);
    // Wheel or two-finger scroll; positive amounts scroll towards the start (up or left).
    void pointer_scroll(Vector2 screen_point, float amount);
    // Typed text and editing keys for the focused input field.
    void text_input(const std::string& utf8);
    void key_backspace();
    void key_return();

    // Whether any raycast target of an active canvas lies under the screen point.
    bool is_over_interface(Vector2 screen_point) const;
    // The topmost raycast target under a screen point, over all canvases (highest sort order
    // first), or nullptr.
    Graphic* raycast(Vector2 screen_point) const;

    // The selected element (one at a time): pressing a selectable selects it.
    Selectable* selected() const { return _selected.get(); }
    void set_selected(Selectable* selectable);
    InputField* focused_input() const;

    // Canvases register themselves while enabled.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);
    std::vector<Canvas*> canvases() const;  // sort order, lowest first
    // Drops the scene's event system once no canvas is left (the last canvas's destruction).
    static void forget_when_unused(Scene& scene);

private:
    explicit UiEventSystem(Scene& scene);
    UiPointerHandler* handler_for(Graphic* hit, bool (UiPointerHandler::*wants)() const, Component** owner) const;
    Vector2 to_canvas(Vector2 screen_point) const;
    void set_hovered(Graphic* hit);

    Scene* _scene;
    Handle<SceneObject> _scene_alive;  // the scene's template root lives as long as the scene
    std::vector<Handle<Canvas>> _canvases;
    Handle<Selectable> _selected;
    Handle<Component> _hovered;
    Handle<Component> _pressed;  // the handler that took the press
    Handle<Component> _dragged;
    Handle<Graphic> _press_hit;
    Vector2 _press_position{};
    Vector2 _last_position{};
    bool _down = false;
    bool _click_eligible = false;
};

// Finds the pointer-event interface of a component (or nullptr).
UiPointerHandler* as_pointer_handler(Component* component);

}  // namespace engine
