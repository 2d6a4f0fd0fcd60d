/*
 * Routes the pointer's moves, presses and releases, given in screen pixels, to the interface
 * components under it, with one event system per scene kept in a shared map. Each event is
 * converted to canvas space, raycast against the canvases from the top down, and offered to
 * components from the hit object up to its canvas. A press stores its target and handler, later
 * moves may turn it into a drag, and the release ends what is held and may add a click. Between
 * events these are kept as handles, because a handler may destroy components. Typed text goes to
 * the selected element when that is an input field.
 */
#include "engine/ui_event_system.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/pointer.hpp"
#include "engine/scene.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"

namespace engine {
namespace {
std::unordered_map<const Scene*, std::unique_ptr<UiEventSystem>>& systems() {
    static std::unordered_map<const Scene*, std::unique_ptr<UiEventSystem>> all;
    return all;
}
}  // namespace

// A cross-cast from the component to its mixed-in interface. A null component gives null, so
// callers may pass an empty handle's pointer directly.
UiPointerHandler* as_pointer_handler(Component* component) { return dynamic_cast<UiPointerHandler*>(component); }

UiEventSystem::UiEventSystem(Scene& scene) : _scene(&scene), _scene_alive(&scene.templates()) {}

UiEventSystem& UiEventSystem::of(Scene& scene) {
    auto& slot = systems()[&scene];
    // A scene made where a destroyed one was must not inherit its pointer state.
    if (slot && !slot->_scene_alive) slot.reset();
    if (!slot) slot.reset(new UiEventSystem(scene));
    return *slot;
}

void UiEventSystem::add_canvas(Canvas& canvas) {
    // Removing first keeps one entry per canvas when it is added again, and moves it to the end of
    // the list, which decides ties in canvases().
    remove_canvas(canvas);
    _canvases.emplace_back(&canvas);
    // The hooks look the event system up each time: it may be dropped and made again.
    Scene* scene = _scene;
    PointerInput& pointer = scene->pointer();
    pointer.set_interface_hit_test([scene](Vector2 p) { return of(*scene).is_over_interface(p); });
    pointer.set_interface_events([scene](PointerInput::Phase phase, Vector2 p) {
        UiEventSystem& events = of(*scene);
        switch (phase) {
            case PointerInput::Phase::move: events.pointer_move(p); break;
            case PointerInput::Phase::press: events.pointer_press(p); break;
            case PointerInput::Phase::release: events.pointer_release(p); break;
        }
    });
}

void UiEventSystem::forget_when_unused(Scene& scene) {
    auto it = systems().find(&scene);
    if (it == systems().end()) return;
    const auto& canvases = it->second->_canvases;
    if (std::none_of(canvases.begin(), canvases.end(), [](const Handle<Canvas>& h) { return bool(h); }))
        systems().erase(it);
}

void UiEventSystem::remove_canvas(Canvas& canvas) {
    // Also sweeps out handles whose canvas is gone, so the list does not collect dead entries.
    std::erase_if(_canvases, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

std::vector<Canvas*> UiEventSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : _canvases)
        if (Canvas* c = h.get(); c && c->is_active_and_enabled()) out.push_back(c);
    // The sort must be stable: canvases of equal sort order stay in the order they were added, and
    // since raycast walks the list backwards, the one added last is hit first.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order() < b->sort_order(); });
    return out;
}

Vector2 UiEventSystem::to_canvas(Vector2 screen_point) const { return Canvas::screen_to_canvas(screen_point); }

Graphic* UiEventSystem::raycast(Vector2 screen_point) const {
    const Vector2 p = to_canvas(screen_point);
    const auto all = canvases();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Graphic* g = (*it)->raycast(p)) return g;
    return nullptr;
}

bool UiEventSystem::is_over_interface(Vector2 screen_point) const {
    // While a dropdown is open the whole screen counts as interface, even where no graphic lies
    // under the point.
    for (Canvas* c : canvases())
        if (c->open_dropdown()) return true;
    return raycast(screen_point) != nullptr;
}

UiPointerHandler* UiEventSystem::handler_for(Graphic* hit, bool (UiPointerHandler::*wants)() const,
                                             Component** owner) const {
    // Climbs from the hit object and returns the first enabled component that wants the event. The
    // object holding the canvas is still searched, but nothing above it. When none is found, owner
    // is left untouched, so callers start it at null.
    for (SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->is_active_and_enabled()) continue;
            UiPointerHandler* h = as_pointer_handler(c.get());
            if (h && (h->*wants)()) {
                if (owner) *owner = c.get();
                return h;
            }
        }
        if (o->get_component<Canvas>()) break;
    }
    return nullptr;
}

void UiEventSystem::set_selected(Selectable* selectable) {
    Selectable* old = _selected.get();
    if (old == selectable) return;
    // Stored before the callbacks below, so a listener of on_end_edit that asks for the selection
    // gets the new one.
    _selected = Handle<Selectable>(selectable);
    if (old) {
        old->refresh_look();
        if (auto* field = dynamic_cast<InputField*>(old)) field->on_end_edit.invoke(field->text());
    }
    if (selectable) selectable->refresh_look();
}

InputField* UiEventSystem::focused_input() const { return dynamic_cast<InputField*>(_selected.get()); }

void UiEventSystem::set_hovered(Graphic* hit) {
    Component* owner = nullptr;
    handler_for(hit, &UiPointerHandler::handles_press, &owner);
    // Only the nearest press handler is considered: if it is not a Selectable, nothing is hovered,
    // even when a Selectable sits further up.
    Selectable* now = dynamic_cast<Selectable*>(owner);
    Component* before = _hovered.get();
    if (before == now) return;
    if (auto* h = as_pointer_handler(before)) h->on_ui_exit();
    _hovered = Handle<Component>(now);
    if (now) now->on_ui_enter();
}

namespace {
Dropdown* open_dropdown_of(const std::vector<Canvas*>& canvases) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Dropdown* d = (*it)->open_dropdown()) return d;
    return nullptr;
}
}  // namespace

void UiEventSystem::pointer_move(Vector2 screen_point) {
    const Vector2 p = to_canvas(screen_point);
    const Vector2 delta = p - _last_position;
    _last_position = p;
    // With the button up a move only updates the hover; while it is down the hover stays as the
    // press set it.
    if (!_down) {
        set_hovered(raycast(screen_point));
        return;
    }
    UiPointerEvent e{p, _press_position, delta};
    if (auto* dragged = as_pointer_handler(_dragged.get())) {
        dragged->on_ui_drag(e);
        return;
    }
    // The distance is measured from the press, not from the last move. A press at (100, 100) moved
    // to (106, 108) is exactly 10 away, which is not below the threshold, so the drag begins with
    // a delta of (6, 8).
    if (!_press_hit || Vector2::distance(p, _press_position) < drag_threshold) return;
    Component* owner = nullptr;
    UiPointerHandler* drag = handler_for(_press_hit.get(), &UiPointerHandler::handles_drag, &owner);
    // Cleared so the search for a drag handler runs once per press. If there is none, the press is
    // kept and can still click, however far the pointer wanders.
    _press_hit.reset();
    if (!drag) return;
    _dragged = Handle<Component>(owner);
    _click_eligible = false;
    // A component that took the press and also drags keeps its press and is released at the end.
    // Another one is released now and forgotten, so pointer_release does not release it twice.
    if (owner != _pressed.get()) {
        if (auto* pressed = as_pointer_handler(_pressed.get())) pressed->on_ui_release(e);
        _pressed.reset();
    }
    e.delta = p - _press_position;  // the whole move so far, so the content follows the finger
    drag->on_ui_drag_begin(e);
    drag->on_ui_drag(e);
}

void UiEventSystem::pointer_press(Vector2 screen_point) {
    const Vector2 p = to_canvas(screen_point);
    _down = true;
    _press_position = _last_position = p;
    _pressed.reset();
    _dragged.reset();
    _press_hit.reset();
    _click_eligible = false;
    // _down is already set here, so the matching release gets past its own check and reaches
    // choose_at.
    if (open_dropdown_of(canvases())) return;  // the open list takes the whole pointer
    Graphic* hit = raycast(screen_point);
    set_hovered(hit);
    _press_hit = Handle<Graphic>(hit);
    // Returning here leaves no pressed handler and no click, but _press_hit is already stored, so
    // a later move can still start a drag.
    if (UiPointerHandler* drag = handler_for(hit, &UiPointerHandler::handles_drag, nullptr);
        drag && drag->on_ui_press_stops_motion())
        return;
    Component* owner = nullptr;
    UiPointerHandler* press = handler_for(hit, &UiPointerHandler::handles_press, &owner);
    if (!press) {
        // A click-only handler (a clickable text) still takes the press.
        press = handler_for(hit, &UiPointerHandler::handles_click, &owner);
    }
    if (!press) {
        // Pressing a target without a handler clears the selection, which ends an input field's
        // edit; pressing where nothing is hit leaves it alone.
        if (hit) set_selected(nullptr);
        return;
    }
    _pressed = Handle<Component>(owner);
    _click_eligible = true;
    press->on_ui_press({p, p, {}});
}

void UiEventSystem::pointer_release(Vector2 screen_point) {
    const Vector2 p = to_canvas(screen_point);
    if (!_down) return;
    _down = false;
    UiPointerEvent e{p, _press_position, p - _last_position};
    _last_position = p;
    if (Dropdown* open = open_dropdown_of(canvases())) {
        open->choose_at(p);
        return;
    }
    // The drag ends before the release, so a component holding both hears them in that order.
    if (auto* dragged = as_pointer_handler(_dragged.get())) {
        dragged->on_ui_drag_end(e);
        _dragged.reset();
    }
    // Read after the drag end has run, and cleared before the release handler is called, so that
    // handler finds no press still held.
    Component* pressed = _pressed.get();
    _pressed.reset();
    _press_hit.reset();
    if (!pressed) return;
    as_pointer_handler(pressed)->on_ui_release(e);
    if (!_click_eligible) return;
    Component* owner = nullptr;
    // Raycasts again, since the release may land elsewhere or its handler may have changed the
    // interface. The click needs the same component that took the press.
    handler_for(raycast(screen_point), &UiPointerHandler::handles_click, &owner);
    if (owner == pressed && pressed->is_alive()) as_pointer_handler(pressed)->on_ui_click(e);
}

void UiEventSystem::pointer_scroll(Vector2 screen_point, float amount) {
    Component* owner = nullptr;
    if (UiPointerHandler* h = handler_for(raycast(screen_point), &UiPointerHandler::handles_scroll, &owner))
        h->on_ui_scroll(to_canvas(screen_point), amount);
}

void UiEventSystem::text_input(const std::string& utf8) {
    if (InputField* f = focused_input(); f && f->is_interactable()) f->append(utf8);
}

void UiEventSystem::key_backspace() {
    if (InputField* f = focused_input(); f && f->is_interactable()) f->backspace();
}

void UiEventSystem::key_return() {
    // Unlike typing and backspace, this skips the interactable check, so a field disabled during
    // an edit can still end it.
    if (InputField* f = focused_input()) f->end_edit();
}

}  // namespace engine
