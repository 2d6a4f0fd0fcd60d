/*
 * Fits the fixed-size reference canvas to the real screen and works out what is laid out, drawn,
 * hit and clipped under it. Layout components and graphics are gathered afresh from the object
 * tree by one pre-order walk, so no list has to be kept in step with the scene. The frame step
 * runs motion, then placement, then change events, while a raycast places everything first and
 * then searches the drawing order backwards.
 */
#include "engine/ui_canvas.hpp"

#include <algorithm>

#include "engine/clock.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_scroll_view.hpp"

namespace engine {
namespace {

Vector2 screen_size() {
    const int w = screen::width(), h = screen::height();
    // Falling back to the reference size while the screen has no area gives a scale of 1, so the
    // conversions below never divide by zero.
    if (w <= 0 || h <= 0) return {canvas_reference_width, canvas_reference_height};
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Pre-order walk of the active objects below (and with) root.
template <typename F>
void walk_active(SceneObject& root, F&& visit) {
    // An inactive or dying object hides its whole subtree, since its children are not visited
    // either. Ancestors of the first root are not checked.
    if (!root.active_self() || root.is_destroy_pending()) return;
    visit(root);
    for (size_t i = 0; i < root.child_count(); ++i) walk_active(*root.child(i), visit);
}

}  // namespace

float Canvas::scale_factor() {
    const Vector2 s = screen_size();
    // The smaller ratio lets both dimensions fit. A 1080 × 2400 screen gives min(1, 1.25) = 1,
    // leaving 480 pixels of height, so canvas y 0 sits at screen y 240.
    return std::min(s.x / canvas_reference_width, s.y / canvas_reference_height);
}

Vector2 Canvas::screen_to_canvas(Vector2 p) {
    const Vector2 s = screen_size();
    const float k = scale_factor();
    return {(p.x - (s.x - canvas_reference_width * k) * 0.5f) / k, (p.y - (s.y - canvas_reference_height * k) * 0.5f) / k};
}

Vector2 Canvas::canvas_to_screen(Vector2 p) {
    const Vector2 s = screen_size();
    const float k = scale_factor();
    return {p.x * k + (s.x - canvas_reference_width * k) * 0.5f, p.y * k + (s.y - canvas_reference_height * k) * 0.5f};
}

void Canvas::on_scene_start() { rect_of(object()).stretch(); }
void Canvas::on_enable() { UiEventSystem::of(scene()).add_canvas(*this); }
void Canvas::on_disable() {
    // Clearing the handle here keeps the list from showing as open again when the canvas is
    // re-enabled.
    set_open_dropdown(nullptr);
    UiEventSystem::of(scene()).remove_canvas(*this);
}

void Canvas::on_destroy() {
    UiEventSystem::of(scene()).remove_canvas(*this);
    UiEventSystem::forget_when_unused(scene());
}

// The pre-order walk lists an outer group before the groups nested in it, so a parent has placed a
// child's rectangle before that child arranges its own contents. The role test on the object only
// skips early; the test on each component decides.
std::vector<Component*> Canvas::layout_drivers() {
    std::vector<Component*> drivers;
    walk_active(object(), [&](SceneObject& o) {
        if (!o.may_have_role(UiRole::layout_group) && !o.may_have_role(UiRole::scroll_view)) return;
        for (const auto& c : o.components()) {
            const UiRole role = c->ui_role();
            if (c->enabled() && (role == UiRole::layout_group || role == UiRole::scroll_view)) drivers.push_back(c.get());
        }
    });
    return drivers;
}

void Canvas::apply_layout(const std::vector<Component*>& drivers) {
    for (Component* c : drivers) {
        // The casts rely on layout_drivers() letting in just these two roles: whatever is not a
        // layout group is taken to be a scroll view.
        if (c->ui_role() == UiRole::layout_group) static_cast<LayoutGroup*>(c)->apply_layout();
        else static_cast<ScrollView*>(c)->update_content_position();
    }
}

// Collected first: placing may give an object its missing rectangle (a new component).
void Canvas::update_layout() { apply_layout(layout_drivers()); }

void Canvas::on_frame_step() {
    const auto dt = static_cast<float>(clock().frame_delta());
    const std::vector<Component*> drivers = layout_drivers();
    // Handles rather than plain pointers, because the listeners called below can destroy views
    // while this list is still being walked.
    std::vector<Handle<ScrollView>> views;
    for (Component* c : drivers)
        if (c->ui_role() == UiRole::scroll_view) views.emplace_back(static_cast<ScrollView*>(c));
    for (const auto& s : views) s->step_motion(dt);
    apply_layout(drivers);
    bool heard = false;
    // send_changes() stands left of the || so that it still runs for later views once one has
    // reported a change.
    for (const auto& s : views)
        if (s) heard = s->send_changes() || heard;  // a listener may have destroyed a later view
    if (heard) update_layout();                      // listeners may have changed the content
}

std::vector<Graphic*> Canvas::graphics_in_drawing_order() {
    std::vector<Graphic*> out;
    walk_active(object(), [&](SceneObject& o) {
        if (!o.may_have_role(UiRole::graphic)) return;
        for (const auto& c : o.components())
            if (c->ui_role() == UiRole::graphic && c->enabled()) out.push_back(static_cast<Graphic*>(c.get()));
    });
    return out;
}

Graphic* Canvas::raycast(Vector2 p) {
    update_layout();
    const auto graphics = graphics_in_drawing_order();
    // Walking backwards makes the first match the one drawn last, which is the topmost.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if ((*it)->raycast_target() && (*it)->hit(p)) return *it;
    return nullptr;
}

Dropdown* Canvas::open_dropdown() const {
    Dropdown* d = _open_dropdown.get();
    // A disabled drop-down reads as closed although the handle still names it.
    return d && d->is_active_and_enabled() ? d : nullptr;
}

void Canvas::set_open_dropdown(Dropdown* dropdown) { _open_dropdown = Handle<Dropdown>(dropdown); }

ClipBox clip_box_of(const SceneObject& object) {
    ClipBox clip;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const RectMask* mask = o->get_component<RectMask>();
        const RectTransform* r = o->get_component<RectTransform>();
        if (!mask || !mask->enabled() || !r) continue;
        const UiRect b = r->canvas_rect();
        // The first mask's box is taken as it is, because the default box is not an unlimited one
        // that could be intersected.
        if (!clip.clipped) {
            clip = {true, b};
            continue;
        }
        const float x0 = std::max(clip.box.x, b.x), y0 = std::max(clip.box.y, b.y);
        const float x1 = std::min(clip.box.x_max(), b.x_max()), y1 = std::min(clip.box.y_max(), b.y_max());
        // Boxes that do not overlap give zero size, not a negative one: x ranges 0..100 and
        // 150..200 give x0 = 150, x1 = 100 and width 0. The result still counts as clipped.
        clip.box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace engine
