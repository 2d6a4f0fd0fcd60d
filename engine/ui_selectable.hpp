#pragma once
// Selectable elements: buttons, toggles, sliders, drop-downs and input fields share the
// interactable flag and the look of their state (normal, highlighted, pressed, selected,
// disabled), shown on a target graphic by a colour tint (a colour block) or a sprite swap.
//
// Setting a value from code (a toggle's is_on, a slider's value, a drop-down's value) tells the
// listeners only when the value changes; the _without_notify setters never do.
#include "engine/sprite.hpp"
#include "engine/ui_event.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"

namespace engine {

struct ColorBlock {
    Color normal_color{1, 1, 1, 1};
    Color highlighted_color{0.961f, 0.961f, 0.961f, 1};
    Color pressed_color{0.784f, 0.784f, 0.784f, 1};
    Color selected_color{0.961f, 0.961f, 0.961f, 1};
    Color disabled_color{0.784f, 0.784f, 0.784f, 0.502f};
    float color_multiplier = 1.0f;
    float fade_duration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

struct SpriteState {
    SpriteRef highlighted_sprite;
    SpriteRef pressed_sprite;
    SpriteRef selected_sprite;
    SpriteRef disabled_sprite;
    bool operator==(const SpriteState&) const = default;
};

enum class Transition { none, color_tint, sprite_swap };
enum class SelectionState { normal, highlighted, pressed, selected, disabled };

class Selectable : public Component, public UiPointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable() const { return _interactable; }
    void set_interactable(bool on) { _interactable = on, refresh_look(); }
    Transition transition() const { return _transition; }
    void set_transition(Transition t) { _transition = t, refresh_look(); }
    const ColorBlock& colors() const { return _colors; }
    void set_colors(const ColorBlock& colors) { _colors = colors, refresh_look(); }
    const SpriteState& sprite_state() const { return _sprite_state; }
    void set_sprite_state(const SpriteState& state) { _sprite_state = state, refresh_look(); }
    // The graphic that shows the look (by default the Image on the same object, found at start).
    Graphic* target_graphic() const;
    void set_target_graphic(Graphic* graphic);
    // The Image of the target graphic, if it is one.
    Image* image() const;

    // Puts this element in the selected state (it stays until another element is selected).
    void select();
    bool is_selected() const;
    // Active, enabled and interactable.
    bool is_interactable() const;
    SelectionState current_state() const;
    // The tint the current state asks for, and the one shown now (fading towards it).
    Color target_tint() const;
    Color current_tint() const { return _tint; }

    bool handles_press() const override { return true; }
    void on_ui_press(const UiPointerEvent&) override;
    void on_ui_release(const UiPointerEvent&) override;
    void on_ui_enter() override { _hovered = true, refresh_look(); }
    void on_ui_exit() override { _hovered = false, refresh_look(); }

    void on_scene_start() override;
    void on_enable() override { refresh_look(true); }
    void on_disable() override;
    void on_frame_step() override;
    void on_cloned(const CloneMap& map) override { _target = map.map(_target); }

    // Re-applies the look of the current state (instantly, or fading when the state changed).
    void refresh_look(bool instant = false);

private:
    bool _interactable = true;
    Transition _transition = Transition::color_tint;
    ColorBlock _colors;
    SpriteState _sprite_state;
    mutable Handle<Graphic> _target;
    mutable bool _target_looked_up = false;
    bool _pressed = false;
    bool _hovered = false;
    Color _tint = Color::white();
    Color _fade_from = Color::white();
    Color _shown_target = Color::white();
    float _fade_elapsed = 0;
};

class Button : public Cloneable<Button, Selectable> {
public:
    UiEvent<> on_click;
    // Clicks the button as a press and release would (nothing when it is not interactable).
    void press();

    bool handles_click() const override { return true; }
    void on_ui_click(const UiPointerEvent&) override { press(); }
};

class Toggle : public Cloneable<Toggle, Selectable> {
public:
    bool is_on() const { return _is_on.get(); }
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    // The check mark, shown while on.
    Graphic* graphic() const { return _graphic.get(); }
    void set_graphic(Graphic* g);
    UiEvent<bool>& on_value_changed() { return _is_on.changed; }

    bool handles_click() const override { return true; }
    void on_ui_click(const UiPointerEvent&) override;
    void on_cloned(const CloneMap& map) override;

private:
    void show_graphic();
    NotifyingValue<bool> _is_on{true};
    Handle<Graphic> _graphic;
};

}  // namespace engine
