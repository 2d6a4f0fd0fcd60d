/*
 * Converts between screen pixels and world positions for an orthographic view. Both directions
 * pass through u and v, which run from -1 to 1 across the view and scale by its half width and
 * half height.
 */
#include "engine/camera.hpp"

#include "engine/scene_object.hpp"
#include "engine/screen.hpp"

namespace engine {

float Camera::aspect() const { return static_cast<float>(screen::width()) / static_cast<float>(screen::height()); }

Vector3 Camera::screen_to_world_point(Vector3 s) const {
    const Vector3 eye = object().transform().position();
    const float half_h = _orthographic_size;
    const float half_w = half_h * aspect();
    // On an 800 by 400 screen, x = 600 gives u = 0.5; with size 5 the half width is 10, so the
    // point lies 5 units right of the camera.
    const float u = s.x / static_cast<float>(screen::width()) * 2.0f - 1.0f;
    const float v = s.y / static_cast<float>(screen::height()) * 2.0f - 1.0f;
    return {eye.x + u * half_w, eye.y + v * half_h, eye.z + s.z};
}

Vector3 Camera::world_to_screen_point(Vector3 w) const {
    const Vector3 eye = object().transform().position();
    const float half_h = _orthographic_size;
    const float half_w = half_h * aspect();
    // A view of zero size maps to the screen's centre instead of dividing by zero.
    const float u = half_w != 0 ? (w.x - eye.x) / half_w : 0.0f;
    const float v = half_h != 0 ? (w.y - eye.y) / half_h : 0.0f;
    return {(u + 1.0f) * 0.5f * static_cast<float>(screen::width()),
            (v + 1.0f) * 0.5f * static_cast<float>(screen::height()), w.z - eye.z};
}

bool Camera::is_within_clip_planes(float world_z) const {
    const float distance = world_z - transform().position().z;
    return distance >= _near_clip_plane && distance <= _far_clip_plane;
}

}  // namespace engine
