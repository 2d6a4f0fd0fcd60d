/*
 * Converts between an object's local placement and world space by walking up the parents. World
 * getters combine the parent's world value with the local one, and world setters convert to local
 * values first and then use the local setters. The rotation is held twice, as degrees and as a
 * quaternion, and both rotation setters update the two together.
 */
#include "engine/transform.hpp"

#include "engine/scene_object.hpp"

namespace engine {
namespace {
// For a unit quaternion, x, y and z near zero leave w at 1 or -1, and both mean no turn.
bool is_identity(const Quaternion& q) {
    return std::abs(q.x) < 1e-7f && std::abs(q.y) < 1e-7f && std::abs(q.z) < 1e-7f;
}
// An axis scaled to zero cannot be undone, so it maps back to 0 instead of infinity.
float safe_divide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

Vector3 Transform::local_euler_angles() const {
    return {normalize_angle(_local_euler.x), normalize_angle(_local_euler.y), normalize_angle(_local_euler.z)};
}

void Transform::set_local_euler_angles(Vector3 degrees) {
    if (degrees != _local_euler) redraw::request();
    // The degrees are kept unreduced: 450 is stored as 450 and reads back as 90.
    _local_euler = degrees;
    _local_quaternion = Quaternion::euler(degrees);
}

void Transform::set_local_rotation(Quaternion q) {
    redraw::request();
    _local_quaternion = q;
    _local_euler = q.euler_angles();
}

Vector3 Transform::transform_point(Vector3 local) const {
    const Vector3 in_parent = _local_position + _local_quaternion * local.scaled(_local_scale);
    const SceneObject* parent = _object->parent();
    return parent ? parent->transform().transform_point(in_parent) : in_parent;
}

// Undoes transform_point in reverse order, outermost parent first. With position 1 and scale 2 on
// an axis and no rotation, local 3 becomes 1 + 3 * 2 = 7, and 7 comes back as (7 - 1) / 2 = 3.
Vector3 Transform::inverse_transform_point(Vector3 world) const {
    const SceneObject* parent = _object->parent();
    const Vector3 in_parent = parent ? parent->transform().inverse_transform_point(world) : world;
    const Vector3 v = _local_quaternion.inverse() * (in_parent - _local_position);
    return {safe_divide(v.x, _local_scale.x), safe_divide(v.y, _local_scale.y), safe_divide(v.z, _local_scale.z)};
}

Vector3 Transform::position() const {
    const SceneObject* parent = _object->parent();
    return parent ? parent->transform().transform_point(_local_position) : _local_position;
}

void Transform::set_position(Vector3 world) {
    const SceneObject* parent = _object->parent();
    set_local_position(parent ? parent->transform().inverse_transform_point(world) : world);
}

Quaternion Transform::rotation() const {
    const SceneObject* parent = _object->parent();
    return parent ? parent->transform().rotation() * _local_quaternion : _local_quaternion;
}

void Transform::set_rotation(Quaternion world) {
    const SceneObject* parent = _object->parent();
    set_local_rotation(parent ? parent->transform().rotation().inverse() * world : world);
}

void Transform::set_euler_angles(Vector3 degrees) {
    const SceneObject* parent = _object->parent();
    // Going through a quaternion would lose the given angles, so it is avoided when world and
    // local rotation coincide.
    if (!parent || is_identity(parent->transform().rotation())) {
        set_local_euler_angles(degrees);
        return;
    }
    set_rotation(Quaternion::euler(degrees));
}

Vector3 Transform::lossy_scale() const {
    const SceneObject* parent = _object->parent();
    return parent ? parent->transform().lossy_scale().scaled(_local_scale) : _local_scale;
}

}  // namespace engine
