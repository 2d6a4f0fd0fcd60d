#pragma once
// A scroll view: a content rectangle moved inside a viewport (which clips it), vertically,
// horizontally or both. The content is anchored to the viewport's top (vertical) or left edge
// (horizontal); its scrolled amount is kept within the range the sizes allow.
//
// Normalised position: vertical 0 at the bottom, 1 at the top; horizontal 0 at the left, 1 at the
// right; 0 when the content fits in the viewport. on_value_changed is heard at most once per frame,
// at the canvas's frame step, when the content moved or the content or viewport size changed since
// the last frame (never from inside the setter), so its listeners may change the content freely.
// Drags and the wheel reach it through a raycast target on it or below it (an image on the
// viewport, the cells of the content).
//
// Motion (both off by default, so the content follows the pointer and the wheel exactly): with
// inertia the content glides on after a drag is let go and slows down; with a wheel smooth time a
// wheel step eases the content to its place instead of jumping. A press while it glides fast only
// stops it (the touched cell is not clicked); a press during a wheel step finishes the step and
// goes on to what it touched. A drag or a position set from code stops every motion.
#include <vector>

#include "engine/ui_event.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_rect_transform.hpp"

namespace engine {

class ScrollView : public Cloneable<ScrollView>, public UiPointerHandler {
public:
    UiRole ui_role() const override { return UiRole::scroll_view; }
    bool vertical() const { return _vertical; }
    bool horizontal() const { return _horizontal; }
    void set_vertical(bool on) { _vertical = on; }
    void set_horizontal(bool on) { _horizontal = on; }

    // The viewport (the scroll view's own rectangle when none is set); it gets a RectMask.
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport);
    // The content, a child of the viewport; its anchors and pivot are set for the scroll axes.
    RectTransform* content() const { return _content.get(); }
    void set_content(RectTransform* content);

    Vector2 normalized_position() const;
    void set_normalized_position(Vector2 p);
    float vertical_normalized_position() const { return normalized_position().y; }
    float horizontal_normalized_position() const { return normalized_position().x; }
    void set_vertical_normalized_position(float y);
    void set_horizontal_normalized_position(float x);
    // Reference pixels scrolled per wheel step.
    float scroll_sensitivity = 60.0f;
    bool inertia = false;
    // The part of the gliding speed that is left after one second.
    float deceleration_rate = 0.135f;
    // Seconds in which an eased wheel step covers about two thirds of its way (0: no easing).
    float wheel_smooth_time = 0.0f;

    // Whether the content glides or eases towards a wheel target.
    bool is_moving() const { return _velocity != Vector2{} || _has_wheel_target; }
    void stop_motion();
    // Called by the canvas at its frame step, before the layout pass.
    void step_motion(float delta_seconds);

    UiEvent<Vector2> on_value_changed;

    // Called by the canvas: clamps the scrolled amount and places the content; then tells the
    // listeners when anything moved since the last time (true when it did).
    void update_content_position();
    bool send_changes();

    bool handles_drag() const override { return true; }
    bool handles_scroll() const override { return true; }
    bool on_ui_press_stops_motion() override;
    void on_ui_drag_begin(const UiPointerEvent& e) override;
    void on_ui_drag(const UiPointerEvent& e) override;
    void on_ui_drag_end(const UiPointerEvent& e) override;
    void on_ui_scroll(Vector2, float amount) override;
    void on_cloned(const CloneMap& map) override;
    // A list closed while it glides is at rest when it opens again.
    void on_disable() override {
        stop_motion();
        _dragging = false;
    }

private:
    Vector2 hidden_extent() const;  // content size beyond the viewport, per axis (>= 0)
    bool _vertical = true;
    bool _horizontal = false;
    Handle<RectTransform> _viewport;
    Handle<RectTransform> _content;
    Vector2 clamped(Vector2 offset) const;
    Vector2 _offset{};  // scrolled amount: x rightwards from the left edge, y downwards from the top
    // Gliding speed in offset units per second, and the recent drag samples it is taken from.
    Vector2 _velocity{};
    struct DragSample {
        double time;
        Vector2 offset;
    };
    std::vector<DragSample> _drag_samples;
    bool _dragging = false;
    Vector2 _wheel_target{};
    bool _has_wheel_target = false;
    bool _has_previous = false;
    UiRect _previous_view;
    UiRect _previous_content;
};

}  // namespace engine
