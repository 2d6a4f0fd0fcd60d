#pragma once
// SceneObject: a named node of the scene tree with an active flag, a parent and ordered children,
// a Transform and components. Objects are created and owned by their Scene (Scene::create_object,
// Scene::instantiate) and live until destroyed; hold a Handle<SceneObject> to refer to one across
// frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/transform.hpp"

namespace engine {

class Scene;

class SceneObject : public Lifetime {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    Scene& scene() const { return *_scene; }
    const std::string& name() const { return _name; }
    void set_name(std::string name) { _name = std::move(name); }
    // Unique per scene, from 1 in creation order.
    int32_t instance_id() const { return _instance_id; }

    // Activity: the own flag, and whether this object and all its parents are active. Changing it
    // sends on_enable / on_disable to the components whose state changes (the object's and its
    // descendants').
    bool active_self() const { return _active; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    // Hierarchy. set_parent(nullptr) makes a root object; by default the world placement is kept
    // (the local values change), with world_position_stays = false the local values are kept.
    // The object goes last among its new siblings.
    SceneObject* parent() const { return _parent; }
    void set_parent(SceneObject* parent, bool world_position_stays = true);
    size_t child_count() const { return _children.size(); }
    SceneObject* child(size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    const std::vector<SceneObject*>& children() const { return _children; }
    // Position among the siblings (the scene's roots for a root object); set clamps to the range.
    int sibling_index() const;
    void set_sibling_index(int index);
    void set_as_first_sibling() { set_sibling_index(0); }
    void set_as_last_sibling() { set_sibling_index(1 << 30); }
    bool is_child_of(const SceneObject& ancestor) const;
    // A direct child by name (the first in sibling order); "a/b" walks down a path. nullptr if none.
    SceneObject* find_child(std::string_view name_or_path) const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // Components. add_component constructs T(args...) on this object (in a started scene its
    // on_scene_start runs at once, then on_enable if it is active and enabled).
    template <typename T, typename... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach_component(std::move(owned));
        return ref;
    }
    // The first component of type T on this object (destroyed ones are skipped).
    template <typename T>
    T* get_component() const {
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // On this object or its descendants, depth first in sibling order; inactive objects are
    // searched only with include_inactive.
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        return find_in_children<T>(include_inactive);
    }
    // The first live component of that interface role (a cheaper get_component for the
    // interface's passes), or nullptr.
    Component* component_with_role(Component::UiRole role) const {
        if (!may_have_role(role)) return nullptr;
        for (const auto& c : _components)
            if (!c->_destroyed && c->ui_role() == role) return c.get();
        return nullptr;
    }
    // False when no component of the role was ever added (true may be stale after a removal).
    bool may_have_role(Component::UiRole role) const { return (_ui_roles & role_bit(role)) != 0; }
    static constexpr uint32_t role_bit(Component::UiRole role) { return 1u << static_cast<uint32_t>(role); }
    template <typename T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Destruction at the end of this frame (stage 6), children with it: on_disable, on_destroy,
    // then handles read empty. A second call does nothing.
    void destroy();
    // Destroys at once: the callbacks run now, the object leaves its parent's children (child
    // counts drop now) and handles read empty; the memory is freed at the end of the frame, so
    // this is safe from inside the object's own callbacks.
    void destroy_immediate();
    bool is_destroy_pending() const { return _destroy_pending; }

    // True for templates (objects under Scene::templates()).
    bool is_template() const;

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene& scene, std::string name, int32_t id);
    void attach_component(std::unique_ptr<Component> component);
    std::vector<SceneObject*>& sibling_list();

    template <typename T>
    T* find_in_children(bool include_inactive) const {
        if (auto* t = get_component<T>()) return t;
        for (SceneObject* c : _children) {
            if (!include_inactive && !c->_active) continue;
            if (auto* t = c->find_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for (const auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* c : _children) c->collect_in_children<T>(out, include_inactive);
    }

    Scene* _scene;
    std::string _name;
    int32_t _instance_id;
    size_t _slot = 0;  // index in the scene's ownership list
    bool _active = true;
    bool _destroy_pending = false;
    bool _destroyed = false;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _ui_roles = 0;  // role_bit of every component added
};

template <typename T>
T* Component::get_component() const {
    return _object->get_component<T>();
}
template <typename T>
T* Component::get_component_in_children(bool include_inactive) const {
    return _object->get_component_in_children<T>(include_inactive);
}

}  // namespace engine
