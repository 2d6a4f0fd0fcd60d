#pragma once
// The placement of a scene object: local position, local Euler rotation (degrees) and local scale,
// relative to the parent; world values are derived through the parent chain
// (world = parent ∘ local, translation–rotation–scale).
#include "engine/math.hpp"
#include "engine/redraw.hpp"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *_object; }

    // Local values (relative to the parent, or to the world for a root object).
    Vector3 local_position() const { return _local_position; }
    void set_local_position(Vector3 p) { redraw::assign(_local_position, p); }
    // Read back with every angle in [0, 360); any value (also beyond 360 or negative) may be set.
    Vector3 local_euler_angles() const;
    void set_local_euler_angles(Vector3 degrees);
    Quaternion local_rotation() const { return _local_quaternion; }
    void set_local_rotation(Quaternion q);
    Vector3 local_scale() const { return _local_scale; }
    void set_local_scale(Vector3 s) { redraw::assign(_local_scale, s); }

    // World values.
    Vector3 position() const;
    void set_position(Vector3 world);
    Quaternion rotation() const;
    void set_rotation(Quaternion world);
    // World rotation as Euler angles in [0, 360).
    Vector3 euler_angles() const { return rotation().euler_angles(); }
    // Sets the world rotation; under an unrotated parent the angles are kept exactly as given.
    void set_euler_angles(Vector3 degrees);
    // The product of the scales down the parent chain.
    Vector3 lossy_scale() const;

    // A point in this object's local space to world space, and back.
    Vector3 transform_point(Vector3 local) const;
    Vector3 inverse_transform_point(Vector3 world) const;

private:
    friend class SceneObject;
    friend class Scene;
    void copy_local_from(const Transform& o) {
        _local_position = o._local_position;
        _local_euler = o._local_euler;
        _local_quaternion = o._local_quaternion;
        _local_scale = o._local_scale;
    }

    SceneObject* _object;
    Vector3 _local_position{};
    Vector3 _local_euler{};  // as set; read back normalised
    Quaternion _local_quaternion{};
    Vector3 _local_scale{1, 1, 1};
};

}  // namespace engine
