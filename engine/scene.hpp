#pragma once
// Scene: owns the objects, runs the component callbacks, routines, tweens and destruction stages of
// the frame, and copies templates.
//
// Building: create objects (create_object), add components, wire references, then call start():
// on_scene_start runs for every component in creation order (set_start_last ones after), then
// on_enable for the active ones. Templates are built under templates(), an inactive root: they get
// no callbacks and are never stepped, hit or drawn; instantiate copies them.
//
// Per frame (FrameLoop, wired by connect_frame_loop in engine/backend.hpp):
//   run_frame_steps (3), run_routines (4), run_tweens (5), run_destruction (6), and after drawing
//   run_end_of_frame (routines waiting for the end of the frame).
//
// Everything here runs on the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/scene_object.hpp"

namespace engine {

class RoutineRunner;
class TweenRunner;
class PointerInput;
class Camera;

class Scene {
public:
    Scene();
    // Destroys every object (on_disable and on_destroy run).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, last among its siblings, at the local origin.
    SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
    // The inactive root that holds templates, and a shorthand for an object under it.
    SceneObject& templates() { return *_templates; }
    SceneObject& create_template(std::string name) { return create_object(std::move(name), _templates); }

    // Copies original with its components (Component::clone) and children under parent (nullptr:
    // a root). The copy keeps the original's name, active flags and local placement ...
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
    // ... or is placed at a local position and rotation under the parent ...
    SceneObject& instantiate_local(const SceneObject& original, SceneObject* parent, Vector3 local_position,
                                   Vector3 local_euler_degrees);
    // ... or at a world position and rotation.
    SceneObject& instantiate_world(const SceneObject& original, SceneObject* parent, Vector3 world_position,
                                   Vector3 world_euler_degrees);

    const std::vector<SceneObject*>& roots() const { return _roots; }
    // A root object by name, or a path "root/child/grandchild"; nullptr if none.
    SceneObject* find(std::string_view path) const;
    size_t object_count() const { return _object_count; }
    // Every live component in creation order (entries of destroyed ones may be nullptr until the
    // end of the frame).
    const std::vector<Component*>& components() const { return _components; }
    // Calls visit for every object active in the hierarchy, depth first in sibling order (the
    // drawing order of a back end).
    template <typename F>
    void visit_active(F&& visit) const {
        for (SceneObject* r : _roots) visit_active_from(*r, visit);
    }

    void start();
    bool started() const { return _started; }

    // Frame stages.
    void run_frame_steps();
    void run_routines();
    void run_tweens();
    void run_destruction();
    void run_end_of_frame();
    // Real seconds until the scene needs a frame (FrameStages::seconds_until_due).
    double seconds_until_due() const;

    // Platform notices, sent by the back end in stage 1.
    void application_pause(bool paused);
    void application_quit();
    bool quit_requested() const { return _quit_requested; }

    RoutineRunner& routines() { return *_routines; }
    TweenRunner& tweens() { return *_tweens; }
    PointerInput& pointer() { return *_pointer; }

    // The camera that pointer hit tests and screen conversions use: the one set here, else the
    // first Camera created.
    Camera* main_camera() const;
    void set_main_camera(Camera* camera);

private:
    friend class SceneObject;
    friend class Component;
    template <typename F>
    void visit_active_from(SceneObject& o, F& visit) const {
        if (!o._active || o._destroyed) return;
        visit(o);
        for (size_t i = 0; i < o._children.size(); ++i) visit_active_from(*o._children[i], visit);
    }
    void register_component(Component& c);
    void start_component(Component& c);
    void refresh_enabled(SceneObject& o);
    void refresh_component(Component& c);
    void mark_for_destruction(SceneObject& o);
    void mark_for_destruction(Component& c);
    void destroy_now(SceneObject& o);
    void destroy_component_now(Component& c);
    void free_object(SceneObject& o);
    // first_copy_id: the id of the first object made by this copy (0: the next one); objects from it
    // on are copies, skipped when the copy lands inside its original.
    SceneObject& copy_tree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                           std::vector<Component*>& copies, int32_t first_copy_id = 0);
    SceneObject& finish_instantiate(SceneObject& copy, CloneMap& map, std::vector<Component*>& copies);

    std::vector<std::unique_ptr<SceneObject>> _objects;  // ownership; order not meaningful
    std::vector<SceneObject*> _roots;                    // sibling order of root objects
    std::vector<Component*> _components;                 // creation order
    std::vector<SceneObject*> _pending_objects;
    std::vector<Component*> _pending_components;
    std::vector<SceneObject*> _freed;  // destroyed objects whose memory goes at the end of the frame
    SceneObject* _templates = nullptr;
    int32_t _next_id = 1;
    size_t _object_count = 0;
    bool _started = false;
    bool _quit_requested = false;
    bool _tearing_down = false;
    bool _components_destroyed = false;  // since the last end-of-frame tidy-up
    bool _start_steps_due = false;       // a component was enabled that has had no start step
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<PointerInput> _pointer;
    Handle<Camera> _main_camera;
};

}  // namespace engine
