#pragma once
// Component: the base of everything that lives on a scene object and takes the engine's callbacks.
//
// Callbacks (all on the main thread, none called for template objects, see Scene::templates()):
//   on_scene_start       once: at Scene::start for the components that exist then (creation order,
//                        the ones marked set_start_last after all others), or at once when the
//                        component is created in a started scene (add_component, instantiate)
//   on_enable/on_disable when the component becomes / stops being active and enabled (its object
//                        active in the hierarchy and its own enabled flag set); the first on_enable
//                        follows on_scene_start
//   on_start_step        once, at the start of stage 3 of the first frame in which the component is
//                        active and enabled, before any on_frame_step of that frame
//   on_frame_step        every frame (stage 3), active and enabled components, creation order
//   on_application_pause paused (true) and resumed (false), components on active objects
//   on_application_quit  once, when the application quits, components on active objects
//   on_destroy           when the component or its object is destroyed (after on_disable)
//
// Copying: Scene::instantiate copies a template's components through clone(). Derive from
// Cloneable<YourType> to get a clone() that copy-constructs; a component holding pointers to
// objects or components inside the same template overrides on_cloned to redirect them to the copy
// (CloneMap::map). A component whose clone() returns nullptr is left out of copies (logged).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/handle.hpp"
#include "engine/messenger.hpp"
#include "engine/routine.hpp"

namespace engine {

class SceneObject;
class Scene;
class Transform;

// Original -> copy, for the objects and components of one instantiation.
class CloneMap {
public:
    // The copy of p when p belongs to the copied template, otherwise p itself.
    template <typename T>
    T* map(T* p) const {
        auto it = _map.find(static_cast<const Lifetime*>(p));
        return it == _map.end() ? p : static_cast<T*>(const_cast<Lifetime*>(it->second));
    }
    template <typename T>
    Handle<T> map(const Handle<T>& h) const {
        return Handle<T>(map(h.get()));
    }
    void add(const Lifetime* original, Lifetime* copy) { _map[original] = copy; }

private:
    std::unordered_map<const Lifetime*, const Lifetime*> _map;
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& o) : Lifetime(o), _enabled(o._enabled), _start_last(o._start_last) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *_object; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    // The component's own switch; callbacks stop while it is off.
    bool enabled() const { return _enabled; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Marks this component to start after all the others at Scene::start (the composition root).
    void set_start_last(bool last) { _start_last = last; }
    bool start_last() const { return _start_last; }

    // Removes this component from its object at the end of the frame.
    void destroy();
    bool is_destroy_pending() const { return _destroy_pending; }

    template <typename T>
    T* get_component() const;
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const;

    // Routines owned by this component: stepped at once, then by the scene; they end when the
    // component is destroyed or when stopped.
    template <typename T>
    RoutineHandle start_routine(Routine<T> routine) {
        if (!routine.valid()) return {};
        return start_any_routine(std::make_unique<RoutineBox<T>>(std::move(routine)));
    }
    // Hears message M on the default messenger for as long as this component lives.
    template <typename M, typename F>
    void subscribe_message(F&& handler) {
        Messenger::default_instance().subscribe<M>(life_token(), std::function<void(const M&)>(std::forward<F>(handler)));
    }

    void stop_routine(RoutineHandle handle);
    void stop_all_routines();
    bool is_routine_running(RoutineHandle handle) const;

    virtual void on_scene_start() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_start_step() {}
    // The base marks its component as stepping nothing, and the frame stage passes it by from then
    // on (an override that calls it would be passed by too).
    virtual void on_frame_step() { _steps_nothing = true; }
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_application_quit() {}
    virtual void on_destroy() {}

    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    virtual void on_cloned(const CloneMap& /*map*/) {}

    // What the interface's passes look for; they visit every component under a canvas several
    // times a frame, so they ask this rather than cast (SceneObject::component_with_role).
    enum class UiRole : uint8_t { none, graphic, layout_group, scroll_view, rect_transform, layout_element, canvas };
    virtual UiRole ui_role() const { return UiRole::none; }

private:
    friend class SceneObject;
    friend class Scene;
    RoutineHandle start_any_routine(std::unique_ptr<AnyRoutine> routine);
    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _start_last = false;
    bool _started = false;          // on_scene_start has run
    bool _start_stepped = false;    // on_start_step has run
    bool _enable_notified = false;  // on_enable sent and no on_disable since
    bool _destroy_pending = false;
    bool _destroyed = false;
    bool _steps_nothing = false;
};

// Gives a component a clone() that copy-constructs it: class Tile : public Cloneable<Tile> {...};
// Base may be another component class: class Image : public Cloneable<Image, Graphic> {...}.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
