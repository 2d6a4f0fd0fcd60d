/*
 * Edits the links of the scene tree and answers questions about them by walking up the parents or
 * down the children. A live node sits in one list, its parent's children or the scene's roots, and
 * sibling_list picks which. Changes to activity, parent or components end in a call to the Scene,
 * which works out what follows for the components.
 */
#include "engine/scene_object.hpp"

#include <algorithm>

#include "engine/redraw.hpp"
#include "engine/routine_runner.hpp"
#include "engine/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, int32_t id)
    : _scene(&scene), _name(std::move(name)), _instance_id(id) {}

SceneObject::~SceneObject() = default;

bool SceneObject::active_in_hierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return !_destroyed;
}

void SceneObject::set_active(bool active) {
    if (_active == active) return;
    _active = active;
    redraw::request();
    _scene->refresh_enabled(*this);
}

bool SceneObject::is_template() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (o == _scene->_templates) return true;
    return false;
}

bool SceneObject::is_child_of(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

std::vector<SceneObject*>& SceneObject::sibling_list() { return _parent ? _parent->_children : _scene->_roots; }

void SceneObject::set_parent(SceneObject* parent, bool world_position_stays) {
    if (parent == _parent || _destroyed) return;
    if (parent && (parent == this || parent->is_child_of(*this))) return;  // would make a cycle
    // Read before the relink, while the values still come from the old parent's placement.
    const Vector3 world_position = _transform.position();
    const Quaternion world_rotation = _transform.rotation();
    const Vector3 world_scale = _transform.lossy_scale();
    // _parent decides the list, so the old one is fetched before the assignment and the new one
    // after it.
    auto& old_list = sibling_list();
    old_list.erase(std::find(old_list.begin(), old_list.end(), this));
    _parent = parent;
    sibling_list().push_back(this);
    redraw::request();
    if (world_position_stays) {
        _transform.set_position(world_position);
        _transform.set_rotation(world_rotation);
        const Vector3 parent_scale = parent ? parent->transform().lossy_scale() : Vector3::one();
        // A parent scale of 0 gives 0 instead of infinity; world 2 under parent 4 gives local 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        _transform.set_local_scale(
            {div(world_scale.x, parent_scale.x), div(world_scale.y, parent_scale.y), div(world_scale.z, parent_scale.z)});
    }
    // The own flag is unchanged, but a move under an inactive parent, or out of one, changes
    // activity in the hierarchy.
    _scene->refresh_enabled(*this);
}

int SceneObject::sibling_index() const {
    auto& list = const_cast<SceneObject*>(this)->sibling_list();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneObject::set_sibling_index(int index) {
    auto& list = sibling_list();
    list.erase(std::find(list.begin(), list.end(), this));
    // The list is one shorter here: among three siblings, 1 << 30 clamps to 2, which is the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

SceneObject* SceneObject::find_child(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* c : _children) {
        if (c->_name != head) continue;
        if (slash == std::string_view::npos) return c;
        // Children can share a name: for "a/b", an "a" without a "b" does not end the search, the
        // next "a" is tried.
        if (SceneObject* found = c->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneObject::attach_component(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    _ui_roles |= role_bit(c.ui_role());
    _components.push_back(std::move(component));
    // Registration comes last because it may run callbacks at once, and these need the owner and
    // the component list in place.
    _scene->register_component(c);
}

void SceneObject::destroy() { _scene->mark_for_destruction(*this); }

void SceneObject::destroy_immediate() {
    if (_destroyed) return;
    _scene->destroy_now(*this);
}

}  // namespace engine
