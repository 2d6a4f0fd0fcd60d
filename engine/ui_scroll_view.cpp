#include "engine/ui_scroll_view.hpp"

#include <algorithm>

#include "engine/scene_object.hpp"

namespace engine {

RectTransform* ScrollView::viewport() const { return _viewport ? _viewport.get() : &rect_of(object()); }

void ScrollView::set_viewport(RectTransform* v) {
    _viewport = Handle<RectTransform>(v);
    RectTransform* view = viewport();
    if (!view->object().get_component<RectMask>()) view->object().add_component<RectMask>();
}

void ScrollView::set_content(RectTransform* c) {
    _content = Handle<RectTransform>(c);
    if (!c) return;
    Vector2 size = c->size_delta();
    if (_vertical && !_horizontal) {
        c->set_anchors({0, 1}, {1, 1});
        c->set_pivot({0.5f, 1});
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
    const float y = hidden.y > 0 ? 1.0f - std::clamp(_offset.y / hidden.y, 0.0f, 1.0f) : 0.0f;
    return {x, y};
}

void ScrollView::set_normalized_position(Vector2 p) {
    const Vector2 hidden = hidden_extent();
    _offset = {std::clamp(p.x, 0.0f, 1.0f) * hidden.x, (1.0f - std::clamp(p.y, 0.0f, 1.0f)) * hidden.y};
    update_content_position();
}

void ScrollView::set_vertical_normalized_position(float y) { set_normalized_position({normalized_position().x, y}); }
void ScrollView::set_horizontal_normalized_position(float x) { set_normalized_position({x, normalized_position().y}); }

void ScrollView::update_content_position() {
    RectTransform* c = _content.get();
    if (!c) return;
    const Vector2 hidden = hidden_extent();
    _offset = {std::clamp(_offset.x, 0.0f, hidden.x), std::clamp(_offset.y, 0.0f, hidden.y)};
    Vector2 p = c->anchored_position();
    if (_horizontal) p.x = -_offset.x;
    if (_vertical) p.y = _offset.y;
    c->set_anchored_position(p);
}

void ScrollView::send_changes() {
    if (!_content) return;
    const UiRect view = viewport()->canvas_rect();
    const UiRect content = _content->canvas_rect();
    if (_has_previous && view == _previous_view && content == _previous_content) return;
    _has_previous = true;
    _previous_view = view;
    _previous_content = content;
    on_value_changed.invoke(normalized_position());
}

void ScrollView::on_ui_drag(const UiPointerEvent& e) {
    if (_horizontal) _offset.x -= e.delta.x;
    if (_vertical) _offset.y += e.delta.y;
    update_content_position();
}

void ScrollView::on_ui_scroll(Vector2, float amount) {
    if (_vertical) _offset.y -= amount * scroll_sensitivity;
    else if (_horizontal) _offset.x -= amount * scroll_sensitivity;
    update_content_position();
}

void ScrollView::on_cloned(const CloneMap& map) {
    _viewport = map.map(_viewport);
    _content = map.map(_content);
}

}  // namespace engine
