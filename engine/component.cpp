/*
 * Answers a component's questions and passes its requests on through the object it sits on and
 * that object's scene, so _object must be set before these calls are made.
 */
#include "engine/component.hpp"

#include "engine/redraw.hpp"
#include "engine/routine_runner.hpp"
#include "engine/scene.hpp"

namespace engine {

Transform& Component::transform() const { return _object->transform(); }
Scene& Component::scene() const { return _object->scene(); }
const std::string& Component::name() const { return _object->name(); }

bool Component::is_active_and_enabled() const {
    return _enabled && !_destroyed && _object->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the scene is called, so that is_active_and_enabled already gives the new
    // answer during refresh_component.
    _enabled = enabled;
    redraw::request();
    scene().refresh_component(*this);
}

void Component::destroy() { scene().mark_for_destruction(*this); }

RoutineHandle Component::start_any_routine(std::unique_ptr<AnyRoutine> routine) {
    // A destroyed component gets an empty handle, and the routine is dropped unstarted.
    if (_destroyed) return {};
    return scene().routines().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle handle) { scene().routines().stop(handle); }
void Component::stop_all_routines() { scene().routines().stop_owned_by(*this); }
bool Component::is_routine_running(RoutineHandle handle) const { return scene().routines().is_running(handle); }

}  // namespace engine
