#pragma once
// Pointer input on colliders. The back end reports the pointer (mouse, or a touch standing in for
// it) in screen pixels from the bottom-left; PointerInput finds the topmost collider under it
// through the scene's main camera and tells that object's PointerHandler components:
//   press    the topmost collider under the point when the pointer goes down;
//   release  the collider that took the press, when the pointer goes up (wherever it is then);
//   exit     the collider the pointer was over, when it leaves it (a move, or the pointer lifting).
// Topmost = nearest the camera (smallest world z); on equal z the later created collider.
// Interface elements do not stop these events; is_over_interface() answers the separate
// "pointer over an interface element" question through a test the UI layer installs.
#include <functional>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class Scene;

// Implemented by components that want pointer events of the collider on their object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_press() {}
    virtual void on_pointer_release() {}
    virtual void on_pointer_exit() {}
};

// A box in the object's local plane (size and centre offset in local units; the object's world
// scale and its turn about the view axis apply; turns about x and y do not, so picking stays flat).
// Only active and enabled colliders are hit.
class Collider : public Cloneable<Collider> {
public:
    Vector2 _size{1, 1};
    Vector2 _offset{0, 0};
    // Whether a world point lies inside the box (its z is ignored).
    bool contains(Vector3 world_point) const;
};

class PointerInput {
public:
    explicit PointerInput(Scene& scene) : _scene(&scene) {}

    void move(Vector2 screen_point);
    void press(Vector2 screen_point);
    void release(Vector2 screen_point);
    // A release that ends the pointer's presence (a lifted touch): release, then exit.
    void lift(Vector2 screen_point);

    Vector2 position() const { return _position; }
    bool is_down() const { return _down; }
    // The topmost collider under a screen point, or nullptr.
    Collider* hit_test(Vector2 screen_point) const;

    void set_interface_hit_test(std::function<bool(Vector2)> test) { _interface_hit_test = std::move(test); }
    // The interface layer hears every move, press and release first (its buttons, sliders...).
    enum class Phase { move, press, release };
    void set_interface_events(std::function<void(Phase, Vector2)> events) { _interface_events = std::move(events); }
    bool is_over_interface() const { return _interface_hit_test && _interface_hit_test(_position); }

private:
    template <typename F>
    void send(Collider* collider, F&& call);

    Scene* _scene;
    Vector2 _position{};
    bool _down = false;
    Handle<Collider> _hovered;
    Handle<Collider> _pressed;
    std::function<bool(Vector2)> _interface_hit_test;
    std::function<void(Phase, Vector2)> _interface_events;
};

}  // namespace engine
