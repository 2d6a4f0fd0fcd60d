/*
 * Scrolls a content rectangle by keeping the scrolled amount in _offset. Drags, wheel steps,
 * positions set from code and step_motion change that amount; update_content_position clamps it
 * and writes it to the content. The content's position on a scrolled axis is thus a result of
 * _offset and gets overwritten. send_changes compares boxes with those of its last report, so it
 * belongs after the content has been placed.
 */
#include "engine/ui_scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/clock.hpp"
#include "engine/scene_object.hpp"

namespace engine {

RectTransform* ScrollView::viewport() const { return _viewport ? _viewport.get() : &rect_of(object()); }

void ScrollView::set_viewport(RectTransform* v) {
    // A null viewport makes viewport() fall back to the view's own rectangle, which then receives
    // the mask.
    _viewport = Handle<RectTransform>(v);
    RectTransform* view = viewport();
    if (!view->object().get_component<RectMask>()) view->object().add_component<RectMask>();
}

void ScrollView::set_content(RectTransform* c) {
    _content = Handle<RectTransform>(c);
    if (!c) return;
    Vector2 size = c->size_delta();
    // The anchors follow the axis flags as they are now. Changing the flags later does not anchor
    // the content again, so they should be set first.
    if (_vertical && !_horizontal) {
        c->set_anchors({0, 1}, {1, 1});
        c->set_pivot({0.5f, 1});
        // The anchors span the viewport across the scroll axis, so a zero delta gives the content
        // exactly the viewport's width. Its height is kept.
        size.x = 0;
    } else if (_horizontal && !_vertical) {
        c->set_anchors({0, 0}, {0, 1});
        c->set_pivot({0, 0.5f});
        size.y = 0;
    } else {
        c->set_anchors({0, 1}, {0, 1});
        c->set_pivot({0, 1});
    }
    c->set_size_delta(size);
    c->set_anchored_position({0, 0});
}

Vector2 ScrollView::hidden_extent() const {
    if (!_content) return {};
    const UiRect view = viewport()->canvas_rect();
    const UiRect content = _content->canvas_rect();
    return {std::max(0.0f, content.width - view.width), std::max(0.0f, content.height - view.height)};
}

Vector2 ScrollView::normalized_position() const {
    const Vector2 hidden = hidden_extent();
    const float x = hidden.x > 0 ? std::clamp(_offset.x / hidden.x, 0.0f, 1.0f) : 0.0f;
    // The offset counts down from the top while the normalised value counts up from the bottom: an
    // offset of 75 out of 300 hidden gives 0.75. The test for hidden extent also avoids dividing
    // by zero when the content fits.
    const float y = hidden.y > 0 ? 1.0f - std::clamp(_offset.y / hidden.y, 0.0f, 1.0f) : 0.0f;
    return {x, y};
}

void ScrollView::set_normalized_position(Vector2 p) {
    // Motion has to end first, or the next step would carry the content away from the position set
    // here.
    stop_motion();
    const Vector2 hidden = hidden_extent();
    _offset = {std::clamp(p.x, 0.0f, 1.0f) * hidden.x, (1.0f - std::clamp(p.y, 0.0f, 1.0f)) * hidden.y};
    update_content_position();
}

void ScrollView::set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }
void ScrollView::set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }

Vector2 ScrollView::clamped(Vector2 offset) const {
    const Vector2 hidden = hidden_extent();
    return {std::clamp(offset.x, 0.0f, hidden.x), std::clamp(offset.y, 0.0f, hidden.y)};
}

void ScrollView::update_content_position() {
    RectTransform* c = _content.get();
    if (!c) return;
    // The clamped value is stored, so an offset left out of range by shrinking content is
    // corrected for good.
    _offset = clamped(_offset);
    Vector2 p = c->anchored_position();
    if (_horizontal) p.x = -_offset.x;
    // Anchored positions have y up, so scrolling down by 75 raises the content by 75. An axis that
    // is not scrolled keeps its position.
    if (_vertical) p.y = _offset.y;
    c->set_anchored_position(p);
}

bool ScrollView::send_changes() {
    if (!_content) return false;
    const UiRect view = viewport()->canvas_rect();
    const UiRect content = _content->canvas_rect();
    if (_has_previous && view == _previous_view && content == _previous_content) return false;
    // The boxes are stored before the listeners run. A change they make to the content then
    // differs from the stored box and is reported by the next call.
    _has_previous = true;
    _previous_view = view;
    _previous_content = content;
    on_value_changed.invoke(normalized_position());
    return true;
}

// The offset stays as it is, so the content rests where it was stopped.
void ScrollView::stop_motion() {
    _velocity = {};
    _has_wheel_target = false;
}

namespace {
// Samples older than this are not part of the flick that lets the content go.
constexpr double flick_window_seconds = 0.1;
// Below this speed (reference pixels per second) a glide ends.
constexpr float rest_speed = 20.0f;
constexpr float max_speed = 8000.0f;
// A glide at least this fast is stopped by a press that goes no further.
constexpr float catch_speed = 150.0f;
}  // namespace

void ScrollView::step_motion(float dt) {
    if (_dragging || dt <= 0 || !_content) return;
    if (_has_wheel_target) {
        // The content may have changed size since the wheel step, so the target is fitted to the
        // present range.
        _wheel_target = clamped(_wheel_target);
        // The exponential makes the easing independent of the frame rate: two steps of dt leave
        // the same distance as one of twice dt. A dt equal to the smooth time covers about 63
        // percent. The lower bound avoids a zero divisor if the smooth time is set to 0 during a
        // step.
        const float k = 1.0f - std::exp(-dt / std::max(wheel_smooth_time, 1e-4f));
        _offset = _offset + (_wheel_target - _offset) * k;
        // The easing only approaches its target, so the last half pixel is jumped to end the
        // motion.
        if (Vector2::distance(_offset, _wheel_target) < 0.5f) {
            _offset = _wheel_target;
            _has_wheel_target = false;
        }
    } else if (_velocity != Vector2{}) {
        const Vector2 before = _offset + _velocity * dt;
        _offset = clamped(before);
        // The rate is raised to the elapsed time: at 0.135, a speed of 1000 falls to about 367
        // after half a second, however many frames that took.
        _velocity = _velocity * std::pow(std::clamp(deceleration_rate, 0.0f, 1.0f), dt);
        // An edge stops the glide along its axis.
        if (_offset.x != before.x) _velocity.x = 0;
        if (_offset.y != before.y) _velocity.y = 0;
        if (std::abs(_velocity.x) < rest_speed) _velocity.x = 0;
        if (std::abs(_velocity.y) < rest_speed) _velocity.y = 0;
    }
    update_content_position();
}

bool ScrollView::on_ui_press_stops_motion() {
    // A wheel step in progress is finished at once; a glide is caught, and a fast one takes the
    // press with it (the finger meant to stop the list, not to touch what passed under it).
    const bool was_gliding = Vector2::distance(_velocity, {}) >= catch_speed;
    // The target must be taken before stop_motion clears its flag, and the glide speed above read
    // before it is zeroed.
    if (_has_wheel_target) _offset = _wheel_target;
    stop_motion();
    update_content_position();
    return was_gliding;
}

void ScrollView::on_ui_drag_begin(const UiPointerEvent&) {
    stop_motion();
    _dragging = true;
    _drag_samples.clear();
    // The starting offset is a sample too, so a flick with a single drag event still has two
    // points to measure between.
    _drag_samples.push_back({clock().game_time(), _offset});
}

void ScrollView::on_ui_drag(const UiPointerEvent& e) {
    // The signs make the content follow the pointer: x is written to the content negated and y as
    // it is, so both move it by the pointer's delta.
    if (_horizontal) _offset.x -= e.delta.x;
    if (_vertical) _offset.y += e.delta.y;
    update_content_position();
    const double now = clock().game_time();
    _drag_samples.push_back({now, _offset});
    // Samples are added in time order, so after this the front one is the oldest within the
    // window.
    std::erase_if(_drag_samples, [now](const DragSample& s) { return s.time < now - flick_window_seconds; });
}

void ScrollView::on_ui_drag_end(const UiPointerEvent&) {
    _dragging = false;
    _velocity = {};
    if (!inertia || _drag_samples.empty()) return;
    // The speed over the last moments of the drag; a finger that stopped before letting go has none.
    const double now = clock().game_time();
    const DragSample& first = _drag_samples.front();
    // The second test keeps the divisor below positive when the drag ends at the time of its first
    // sample.
    if (first.time < now - flick_window_seconds || now <= first.time) return;
    // Moving 120 pixels in 0.08 seconds gives a speed of 1500.
    const Vector2 v = (_offset - first.offset) * static_cast<float>(1.0 / (now - first.time));
    _velocity = {std::clamp(v.x, -max_speed, max_speed), std::clamp(v.y, -max_speed, max_speed)};
}

void ScrollView::on_ui_scroll(Vector2, float amount) {
    Vector2 step{};
    // A negative amount scrolls down: -1 at a sensitivity of 60 adds 60 to the offset. When both
    // axes are on, the wheel moves the vertical one.
    if (_vertical) step.y = -amount * scroll_sensitivity;
    else if (_horizontal) step.x = -amount * scroll_sensitivity;
    if (wheel_smooth_time <= 0) {
        _offset = _offset + step;
        update_content_position();
        return;
    }
    // Steps add up while the content is still easing towards the last one.
    _velocity = {};
    // Two quick steps of 60 from offset 0 aim at 120, even if the content has only eased to 20 by
    // the second.
    _wheel_target = clamped((_has_wheel_target ? _wheel_target : _offset) + step);
    // At an edge the clamped target equals the offset, so no motion starts.
    _has_wheel_target = _wheel_target != _offset;
}

void ScrollView::on_cloned(const CloneMap& map) {
    _viewport = map.map(_viewport);
    _content = map.map(_content);
}

}  // namespace engine
