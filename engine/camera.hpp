#pragma once
// An orthographic camera looking along +z from its object's world position (its rotation is not
// used). The view is 2 × orthographic_size world units high and as wide as the screen's aspect
// asks; screen points are pixels from the bottom-left corner (engine/screen.hpp).
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/redraw.hpp"

namespace engine {

class Camera : public Cloneable<Camera> {
public:
    float orthographic_size() const { return _orthographic_size; }
    void set_orthographic_size(float size) { redraw::assign(_orthographic_size, size); }
    // Screen width / height.
    float aspect() const;

    // screen.z is the distance in front of the camera; the world point's z is the camera's z plus it.
    Vector3 screen_to_world_point(Vector3 screen) const;
    // The inverse; the result's z is the distance in front of the camera.
    Vector3 world_to_screen_point(Vector3 world) const;

    // Only what lies between the near and far planes (distance in front of the camera) is drawn
    // and can be pointed at: an object moved behind the camera disappears.
    float _near_clip_plane = 0.0f;
    float _far_clip_plane = 1000.0f;
    bool is_within_clip_planes(float world_z) const;

private:
    float _orthographic_size = 5.0f;
};

}  // namespace engine
