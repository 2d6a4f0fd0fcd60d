/*
 * Drives the life of a scene's objects and components: creation, the start pass, the per-frame
 * callback stages, destruction and template copying. Activity changes go through
 * refresh_component, whose stored flag tells the frame steps whom to call. Destruction has two
 * halves: callbacks run and the object leaves the tree first, and memory goes later in
 * run_destruction, so bare pointers stay readable in between. Callbacks may append to _components,
 * so loops that call out use an index and a count taken beforehand, and a destroyed entry becomes
 * null instead of being erased.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/pointer.hpp"
#include "engine/redraw.hpp"
#include "engine/routine_runner.hpp"
#include "engine/tween.hpp"

namespace engine {
namespace {
// Parents come before their descendants, so destroy_now disables and destroys from the top of the
// tree down.
void collect_subtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children()) collect_subtree(*c, out);
}
}  // namespace

Scene::Scene()
    : _routines(std::make_unique<RoutineRunner>()),
      _tweens(std::make_unique<TweenRunner>()),
      _pointer(std::make_unique<PointerInput>(*this)) {
    // The thread that builds the scene runs its frames. Say so before any worker can touch the
    // messenger first and be taken for the main thread.
    main_thread::mark_current();
    // This is the first object made, so it takes id 1 and sits in _roots. Its flag can be written
    // directly because it has no component to notify yet.
    _templates = &create_object("templates");
    _templates->_active = false;
}

Scene::~Scene() {
    _tearing_down = true;
    // Iterates over a copy because destroy_now erases each root from the sibling list. A root
    // already destroyed by another's callback is still allocated, so its flag can be read.
    std::vector<SceneObject*> roots = _roots;
    for (SceneObject* r : roots)
        if (!r->_destroyed) destroy_now(*r);
    _tweens->clear();
    // These are bare pointers to objects that _objects owns, so they are dropped before the owners
    // go.
    _freed.clear();
    _objects.clear();
}

SceneObject& Scene::create_object(std::string name, SceneObject* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), _next_id++));
    SceneObject& o = *owned;
    // Remembers the place in the ownership list so that free_object needs no search.
    o._slot = _objects.size();
    _objects.push_back(std::move(owned));
    ++_object_count;
    // The parent is set first because sibling_list has only the object itself to tell which list
    // it belongs in.
    o._parent = parent;
    o.sibling_list().push_back(&o);
    redraw::request();
    return o;
}

SceneObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (SceneObject* r : _roots) {
        if (r->_name != head || r->_destroyed) continue;
        if (slash == std::string_view::npos) return r;
        // For "a/b/c" the head is "a" and "b/c" is looked up below it. Root names may repeat, so a
        // root without the rest of the path does not end the search.
        if (SceneObject* found = r->find_child(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The handle reads empty once the chosen camera is destroyed, and the search takes over. Null
// entries in the list are harmless, as dynamic_cast passes null through.
Camera* Scene::main_camera() const {
    if (Camera* c = _main_camera.get()) return c;
    for (Component* c : _components)
        if (auto* cam = dynamic_cast<Camera*>(c); cam && !cam->object().is_template()) return cam;
    return nullptr;
}

void Scene::set_main_camera(Camera* camera) { _main_camera = Handle<Camera>(camera); }

// --- components and their callbacks ---------------------------------------------------------------

void Scene::register_component(Component& c) {
    _components.push_back(&c);
    redraw::request();
    // Before start() a component only waits in the list; afterwards it has missed the start pass
    // and must be started here.
    if (_started && !c.object().is_template()) start_component(c);
}

void Scene::start_component(Component& c) {
    if (c._started || c._destroyed) return;
    // Set before the callback, so that a nested call cannot start the component twice. The
    // callback may also destroy it, which refresh_component checks.
    c._started = true;
    c.on_scene_start();
    refresh_component(c);
}

void Scene::refresh_component(Component& c) {
    if (!_started || !c._started || c._destroyed) return;
    const bool should = c.is_active_and_enabled();
    if (should == c._enable_notified) return;
    // Stored before the callback: if on_enable switches its own object off, the nested refresh
    // sees a change and sends on_disable.
    c._enable_notified = should;
    if (should && !c._start_stepped) _start_steps_due = true;
    if (should) c.on_enable();
    else c.on_disable();
}

void Scene::refresh_enabled(SceneObject& o) {
    if (!_started || o._destroyed) return;
    for (size_t i = 0; i < o._components.size(); ++i) refresh_component(*o._components[i]);
    // Callbacks may add, remove or move children, so the walk uses a snapshot; a child destroyed
    // meanwhile is skipped by the check at the top.
    const std::vector<SceneObject*> children = o._children;
    for (SceneObject* child : children) refresh_enabled(*child);
}

void Scene::start() {
    if (_started) return;
    // Raised before the callbacks, so components they add are started at once by
    // register_component and need no place in the lists below.
    _started = true;
    // Handles, not pointers, because one on_scene_start may destroy a component still waiting its
    // turn.
    std::vector<Handle<Component>> first, last;
    for (Component* c : _components) {
        if (!c || c->object().is_template()) continue;
        (c->start_last() ? last : first).emplace_back(c);
    }
    for (auto* list : {&first, &last})
        for (auto& h : *list)
            if (Component* c = h.get(); c && !c->_started && !c->_destroyed) {
                c->_started = true;
                c->on_scene_start();
            }
    // Enabling waits until both lists are through on_scene_start. Template components were never
    // started, so refresh_component passes over them.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = _components[i]) refresh_component(*c);
}

// Whether a started component is active and enabled is kept in _enable_notified by every change
// that can alter it (refresh_component), so the steps read that flag instead of walking each
// component's parents: most of the scene's components lie in hidden windows, every frame. The
// start steps are looked for only after a component has been enabled without having had one.
void Scene::run_frame_steps() {
    // Taken once for both loops: a component added by a callback gets its first steps in the next
    // frame.
    const size_t count = _components.size();
    if (_start_steps_due) {
        // Cleared before the loop, so a component enabled by one of these callbacks raises it
        // again for the next frame.
        _start_steps_due = false;
        for (size_t i = 0; i < count; ++i) {
            Component* c = _components[i];
            if (c && c->_started && !c->_start_stepped && c->_enable_notified) {
                c->_start_stepped = true;
                c->on_start_step();
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && !c->_steps_nothing && c->_started && c->_enable_notified) c->on_frame_step();
    }
}

void Scene::run_routines() { _routines->run(); }

void Scene::run_tweens() {
    if (_tweens->loud_count() > 0) redraw::request();
    _tweens->update();
}

double Scene::seconds_until_due() const {
    if (_tweens->loud_count() > 0) return 0.0;
    return _routines->seconds_until_due();
}
void Scene::run_end_of_frame() { _routines->run_end_of_frame(); }

void Scene::application_pause(bool paused) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Goes by the object's activity and not by _enable_notified, so a disabled component on an
        // active object is told too.
        if (c && c->_started && !c->_destroyed && c->object().active_in_hierarchy()) c->on_application_pause(paused);
    }
}

void Scene::application_quit() {
    if (_quit_requested) return;
    _quit_requested = true;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_started && !c->_destroyed && c->object().active_in_hierarchy()) c->on_application_quit();
    }
}

// --- destruction ----------------------------------------------------------------------------------

void Scene::mark_for_destruction(SceneObject& o) {
    if (o._destroy_pending || o._destroyed) return;
    o._destroy_pending = true;
    _pending_objects.push_back(&o);
}

void Scene::mark_for_destruction(Component& c) {
    if (c._destroy_pending || c._destroyed) return;
    c._destroy_pending = true;
    _pending_components.push_back(&c);
}

void Scene::destroy_now(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    collect_subtree(root, subtree);
    // A callback may destroy other components of the subtree; their handles then read empty and
    // the loops below skip them.
    std::vector<Handle<Component>> components;
    for (SceneObject* o : subtree) {
        o->_destroy_pending = true;
        for (auto& c : o->_components)
            if (!c->_destroyed) components.emplace_back(c.get());
    }
    for (auto& h : components)
        if (Component* c = h.get(); c && c->_enable_notified) {
            // Every on_disable in the subtree comes before the first on_destroy. Clearing the flag
            // keeps destroy_component_now from sending on_disable again.
            c->_enable_notified = false;
            c->on_disable();
        }
    for (auto& h : components)
        if (Component* c = h.get()) destroy_component_now(*c);
    // Leaves the tree at once so that child counts and lookups no longer see it.
    if (!root._destroyed) {
        auto& list = root.sibling_list();
        list.erase(std::remove(list.begin(), list.end(), &root), list.end());
    }
    for (SceneObject* o : subtree) {
        // A callback may already have destroyed part of the subtree; without this check it would
        // be counted and queued for freeing twice.
        if (o->_destroyed) continue;
        o->_destroyed = true;
        o->end_life();
        --_object_count;
        _freed.push_back(o);
    }
}

void Scene::destroy_component_now(Component& c) {
    if (c._destroyed) return;
    if (c._enable_notified) {
        c._enable_notified = false;
        c.on_disable();
    }
    c._destroyed = true;
    c._destroy_pending = true;
    _routines->stop_owned_by(c);
    if (c._started) c.on_destroy();
    // Comes after on_destroy, so handles to the component still resolve while that callback runs.
    c.end_life();
    auto it = std::find(_components.begin(), _components.end(), &c);
    if (it != _components.end()) *it = nullptr;
    _components_destroyed = true;
}

void Scene::free_object(SceneObject& o) {
    // Swap and pop: freeing slot 1 of 5 moves the object in slot 4 to slot 1, updates its _slot
    // and shortens the list to 4. The local owner keeps the freed object alive until the list is
    // consistent again.
    const size_t slot = o._slot;
    if (slot >= _objects.size() || _objects[slot].get() != &o) return;
    std::unique_ptr<SceneObject> owned = std::move(_objects[slot]);
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_slot = slot;
    }
    _objects.pop_back();
}

void Scene::run_destruction() {
    if (!_pending_objects.empty() || !_pending_components.empty()) redraw::request();
    // Callbacks may queue further destruction, which later rounds handle in the same call. The
    // limit of 64 keeps an endless chain from hanging the frame.
    for (int round = 0; round < 64 && (!_pending_objects.empty() || !_pending_components.empty()); ++round) {
        std::vector<SceneObject*> objects;
        // Swapped out, so that callbacks append to an empty queue and not to the vector being
        // walked.
        objects.swap(_pending_objects);
        for (SceneObject* o : objects)
            if (!o->_destroyed) destroy_now(*o);
        std::vector<Component*> components;
        components.swap(_pending_components);
        for (Component* c : components)
            if (!c->_destroyed) destroy_component_now(*c);
    }
    std::vector<SceneObject*> freed;
    freed.swap(_freed);
    for (SceneObject* o : freed) free_object(*o);
    // Nothing more to tidy in a frame that destroyed nothing (most frames).
    if (!_components_destroyed) return;
    _components_destroyed = false;
    // Components removed from live objects go now; destroyed objects take theirs with them.
    for (auto& owned : _objects) {
        if (owned->_destroyed) continue;
        auto& list = owned->_components;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->_destroyed; }), list.end());
    }
    _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
}

// --- copying templates ----------------------------------------------------------------------------

SceneObject& Scene::copy_tree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                              std::vector<Component*>& copies, int32_t first_copy_id) {
    // If _next_id is 40, the top copy gets id 40 and children with ids from 40 up are skipped
    // below. Without that bound, a copy placed inside its original would copy itself endlessly.
    if (first_copy_id == 0) first_copy_id = _next_id;
    SceneObject& copy = create_object(original._name, parent);
    copy._active = original._active;
    copy._transform.copy_local_from(original._transform);
    map.add(&original, &copy);
    for (const auto& c : original._components) {
        if (c->_destroyed) continue;
        std::unique_ptr<Component> clone = c->clone();
        if (!clone) {
            log::warning("Scene, instantiate, a component of \"" + original._name + "\" cannot be copied");
            continue;
        }
        clone->_object = &copy;
        map.add(c.get(), clone.get());
        copies.push_back(clone.get());
        // Bypasses register_component on purpose: that could start the clone before on_cloned has
        // seen the complete map.
        _components.push_back(clone.get());
        copy._ui_roles |= SceneObject::role_bit(clone->ui_role());
        copy._components.push_back(std::move(clone));
    }
    const std::vector<SceneObject*> children = original._children;  // parent may lie inside original
    for (SceneObject* child : children)
        if (!child->_destroyed && child->_instance_id < first_copy_id)
            copy_tree(*child, &copy, map, copies, first_copy_id);
    return copy;
}

SceneObject& Scene::finish_instantiate(SceneObject& copy, CloneMap& map, std::vector<Component*>& copies) {
    // All copies get on_cloned before any of them starts, so no start callback meets a copy that
    // has not had it.
    for (Component* c : copies) c->on_cloned(map);
    if (_started && !copy.is_template()) {
        std::vector<Handle<Component>> handles(copies.begin(), copies.end());
        for (auto& h : handles)
            if (Component* c = h.get()) start_component(*c);
    }
    return copy;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    SceneObject& copy = copy_tree(original, parent, map, copies);
    return finish_instantiate(copy, map, copies);
}

SceneObject& Scene::instantiate_local(const SceneObject& original, SceneObject* parent, Vector3 local_position,
                                      Vector3 local_euler_degrees) {
    CloneMap map;
    std::vector<Component*> copies;
    SceneObject& copy = copy_tree(original, parent, map, copies);
    // Placed before finish_instantiate, so on_scene_start and on_enable already see the final
    // position.
    copy._transform.set_local_position(local_position);
    copy._transform.set_local_euler_angles(local_euler_degrees);
    return finish_instantiate(copy, map, copies);
}

SceneObject& Scene::instantiate_world(const SceneObject& original, SceneObject* parent, Vector3 world_position,
                                      Vector3 world_euler_degrees) {
    CloneMap map;
    std::vector<Component*> copies;
    SceneObject& copy = copy_tree(original, parent, map, copies);
    copy._transform.set_position(world_position);
    copy._transform.set_euler_angles(world_euler_degrees);
    return finish_instantiate(copy, map, copies);
}

}  // namespace engine
