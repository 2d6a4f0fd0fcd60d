/*
 * Derives the look of a control from its state and adds the button and toggle behaviour. Pointer
 * flags, selection and the enabled state give a SelectionState, which picks a tint or a sprite.
 * refresh_look applies that choice and starts any fade, and on_frame_step carries the fade on.
 * Code that changes an input of the state must call refresh_look afterwards for the change to
 * show.
 */
#include "engine/ui_selectable.hpp"

#include "engine/clock.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {
// Alpha is scaled as well, and the results are not limited to 1.
Color times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

void Selectable::set_target_graphic(Graphic* graphic) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = _target.get()) old->set_tint(Color::white());
    _target = Handle<Graphic>(graphic);
    // Set even for a null graphic, so that an explicit null stays null and no search replaces it.
    _target_looked_up = true;
    refresh_look(true);
}

Graphic* Selectable::target_graphic() const {
    if (!_target && !_target_looked_up) {
        // Looked up again until one is found: a look may be asked for before the image is added.
        Graphic* g = get_component<Image>();
        if (!g) g = get_component<Graphic>();
        _target = Handle<Graphic>(g);
        _target_looked_up = g != nullptr;
    }
    return _target.get();
}

// Null when the target is another kind of graphic; refresh_look then tints it but swaps no sprite.
Image* Selectable::image() const { return dynamic_cast<Image*>(target_graphic()); }

void Selectable::select() { UiEventSystem::of(scene()).set_selected(this); }

bool Selectable::is_selected() const { return UiEventSystem::of(scene()).selected() == this; }

bool Selectable::is_interactable() const { return _interactable && is_active_and_enabled(); }

// The order of the tests decides when several apply. A control that is pressed, selected and
// hovered shows as pressed, and once released as selected, not highlighted.
SelectionState Selectable::current_state() const {
    if (!is_interactable()) return SelectionState::disabled;
    if (_pressed) return SelectionState::pressed;
    if (is_selected()) return SelectionState::selected;
    if (_hovered) return SelectionState::highlighted;
    return SelectionState::normal;
}

Color Selectable::target_tint() const {
    // White leaves the graphic's own colour unchanged while another transition is in use.
    if (_transition != Transition::color_tint) return Color::white();
    switch (current_state()) {
        case SelectionState::highlighted: return times(_colors.highlighted_color, _colors.color_multiplier);
        case SelectionState::pressed: return times(_colors.pressed_color, _colors.color_multiplier);
        case SelectionState::selected: return times(_colors.selected_color, _colors.color_multiplier);
        case SelectionState::disabled: return times(_colors.disabled_color, _colors.color_multiplier);
        case SelectionState::normal: break;
    }
    return times(_colors.normal_color, _colors.color_multiplier);
}

void Selectable::refresh_look(bool instant) {
    const Color target = target_tint();
    if (instant || _colors.fade_duration <= 0 || !is_active_and_enabled()) {
        _tint = _fade_from = target;
        // An elapsed time equal to the duration marks the fade as finished, so on_frame_step
        // returns at once.
        _fade_elapsed = _colors.fade_duration;
    } else if (!(target == _shown_target)) {
        // A new fade starts from the tint now on screen, so interrupting one causes no jump. With
        // an unchanged target this branch is skipped and a running fade goes on undisturbed.
        _fade_from = _tint;
        _fade_elapsed = 0;
    }
    _shown_target = target;
    Graphic* g = target_graphic();
    if (!g) return;
    g->set_tint(_tint);
    if (Image* img = image()) {
        SpriteRef swap;
        if (_transition == Transition::sprite_swap) {
            switch (current_state()) {
                case SelectionState::highlighted: swap = _sprite_state.highlighted_sprite; break;
                case SelectionState::pressed: swap = _sprite_state.pressed_sprite; break;
                case SelectionState::selected: swap = _sprite_state.selected_sprite; break;
                case SelectionState::disabled: swap = _sprite_state.disabled_sprite; break;
                case SelectionState::normal: break;
            }
        }
        // An unset swap is passed on too, in the normal state and under other transitions, so it
        // replaces the sprite of an earlier state.
        img->set_override_sprite(std::move(swap));
    }
}

void Selectable::on_frame_step() {
    // This also covers a duration of zero, which must not reach the division below.
    if (_fade_elapsed >= _colors.fade_duration) return;
    _fade_elapsed += static_cast<float>(clock().frame_delta());
    // With a duration of 0.2, an elapsed time of 0.05 gives a quarter of the way; the limit of 1
    // stops a long frame from overshooting the target.
    const float t = std::min(1.0f, _fade_elapsed / _colors.fade_duration);
    _tint = Color::lerp_unclamped(_fade_from, _shown_target, t);
    redraw::request();
    if (Graphic* g = target_graphic()) g->set_tint(_tint);
}

void Selectable::on_scene_start() { refresh_look(true); }

void Selectable::on_disable() {
    // Cleared here so that the control does not still look pressed or hovered when it is enabled
    // again.
    _pressed = _hovered = false;
    refresh_look(true);
}

void Selectable::on_ui_press(const UiPointerEvent&) {
    if (!is_interactable()) return;
    _pressed = true;
    select();
    refresh_look();
}

void Selectable::on_ui_release(const UiPointerEvent&) {
    // Done without asking whether the control is interactable: one disabled during a press must
    // still lose the flag.
    _pressed = false;
    refresh_look();
}

void Button::press() {
    if (!is_interactable()) return;
    on_click.invoke();
}

void Toggle::set_is_on(bool on) {
    // Setting the present value does nothing, so a listener that sets the same value again does
    // not start a loop.
    if (on == is_on()) return;
    _is_on.set_without_notify(on);
    show_graphic();
    // The value and the graphic are updated first, so listeners see the new state.
    _is_on.changed.invoke(on);
}

void Toggle::set_is_on_without_notify(bool on) {
    _is_on.set_without_notify(on);
    show_graphic();
}

void Toggle::set_graphic(Graphic* g) {
    // The graphic takes on the current value at once, without waiting for the next change.
    _graphic = Handle<Graphic>(g);
    show_graphic();
}

void Toggle::show_graphic() {
    if (Graphic* g = _graphic.get()) g->set_enabled(is_on());
}

void Toggle::on_ui_click(const UiPointerEvent&) {
    // Going through set_is_on means that a click notifies the listeners just as a change from code
    // does.
    if (is_interactable()) set_is_on(!is_on());
}

void Toggle::on_cloned(const CloneMap& map) {
    // The base class handles its part of the copy first; the toggle then maps the one handle it
    // adds.
    Selectable::on_cloned(map);
    _graphic = map.map(_graphic);
}

}  // namespace engine
