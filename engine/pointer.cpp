/*
 * Maps a screen point to the frontmost collider and turns changes in that answer into handler
 * calls. Press, release and lift all go through move() first, so the hovered collider is current
 * and its exit is sent before anything else. Hovered and pressed colliders are held through
 * handles and looked up again when needed, because handlers may change the scene between events.
 */
#include "engine/pointer.hpp"

#include <cmath>

#include "engine/camera.hpp"
#include "engine/scene.hpp"

namespace engine {

bool Collider::contains(Vector3 world_point) const {
    // Picking is flat: only the turn about the view axis (the twist of the world rotation) counts,
    // so a tile spinning about x or y keeps answering for its own cell, not its neighbour's.
    const Quaternion q = transform().rotation();
    // The z and w parts give half the turn: at 90 degrees about z they are equal, atan2 yields 45,
    // and doubling restores 90.
    const float twist = 2.0f * std::atan2(q.z, q.w);
    const Vector3 scale = transform().lossy_scale();
    const Vector3 centre = transform().position();
    const float dx = world_point.x - centre.x;
    const float dy = world_point.y - centre.y;
    const float c = std::cos(twist);
    const float s = std::sin(twist);
    // Turns the offset back by the twist, then undoes the scale, so the box test runs in local
    // units. The tiny divisor avoids a division by zero on a flattened object.
    const float local_x = (c * dx + s * dy) / (scale.x != 0 ? std::abs(scale.x) : 1e-6f);
    const float local_y = (-s * dx + c * dy) / (scale.y != 0 ? std::abs(scale.y) : 1e-6f);
    return std::abs(local_x - _offset.x) <= _size.x * 0.5f && std::abs(local_y - _offset.y) <= _size.y * 0.5f;
}

Collider* PointerInput::hit_test(Vector2 screen_point) const {
    const Camera* camera = _scene->main_camera();
    if (!camera) return nullptr;
    const Vector3 world = camera->screen_to_world_point({screen_point.x, screen_point.y, 0});
    Collider* best = nullptr;
    float best_z = 0;
    for (Component* c : _scene->components()) {
        auto* collider = dynamic_cast<Collider*>(c);
        if (!collider || !collider->is_active_and_enabled() || collider->object().is_template()) continue;
        const Vector3 p{world.x, world.y, collider->transform().position().z};
        if (!camera->is_within_clip_planes(p.z) || !collider->contains(p)) continue;
        // With <=, a collider later in the scene's list wins a tie on z.
        if (!best || p.z <= best_z) {
            best = collider;
            best_z = p.z;
        }
    }
    return best;
}

template <typename F>
void PointerInput::send(Collider* collider, F&& call) {
    if (!collider) return;
    // Handlers are collected first and checked again before each call, since one of them may
    // destroy or disable another, or alter the component list being walked.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : collider->object().components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.get(); c && c->is_active_and_enabled()) call(*dynamic_cast<PointerHandler*>(c));
}

void PointerInput::move(Vector2 screen_point) {
    _position = screen_point;
    if (_interface_events) _interface_events(Phase::move, screen_point);
    Collider* hit = hit_test(screen_point);
    Collider* previous = _hovered.get();
    if (previous == hit) return;
    // Updated before the exit goes out, so a handler that moves the pointer again does not trigger
    // the same exit twice.
    _hovered = Handle<Collider>(hit);
    send(previous, [](PointerHandler& h) { h.on_pointer_exit(); });
}

void PointerInput::press(Vector2 screen_point) {
    move(screen_point);
    if (_interface_events) _interface_events(Phase::press, screen_point);
    _down = true;
    // Remembered separately from the hover, so the release reaches this collider even after the
    // pointer has left it.
    _pressed = _hovered;
    send(_pressed.get(), [](PointerHandler& h) { h.on_pointer_press(); });
}

void PointerInput::release(Vector2 screen_point) {
    move(screen_point);
    if (_interface_events) _interface_events(Phase::release, screen_point);
    _down = false;
    Collider* pressed = _pressed.get();
    _pressed.reset();
    send(pressed, [](PointerHandler& h) { h.on_pointer_release(); });
}

void PointerInput::lift(Vector2 screen_point) {
    release(screen_point);
    Collider* hovered = _hovered.get();
    _hovered.reset();
    send(hovered, [](PointerHandler& h) { h.on_pointer_exit(); });
}

}  // namespace engine
