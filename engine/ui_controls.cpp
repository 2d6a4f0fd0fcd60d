/*
 * Keeps the values of the slider, drop-down and text field in step with the components that show
 * them. The notifying setters share one path: leave if nothing changes, store silently, refresh
 * the visuals, and call listeners last, so a listener finds the control already up to date.
 * Pointer and typing input goes through those same setters. Whether a list is open is held by the
 * canvas, and which field has focus by the event system, so neither is stored in the control.
 */
#include "engine/ui_controls.hpp"

#include <algorithm>

#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_font_metrics.hpp"

namespace engine {

// ---- Slider

void Slider::set_value(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Compared after clamping, so dragging on past an end does not notify again: at 1, a request
    // for 1.3 becomes 1 and stops here.
    if (v == value()) return;
    _value.set_without_notify(v);
    update_visuals();
    _value.changed.invoke(v);
}

void Slider::set_value_without_notify(float v) {
    _value.set_without_notify(std::clamp(v, 0.0f, 1.0f));
    update_visuals();
}

Image* Slider::fill_image() const { return _fill ? _fill->object().get_component<Image>() : nullptr; }
Image* Slider::handle_image() const { return _handle ? _handle->object().get_component<Image>() : nullptr; }

// The fill stretches from the left edge to the value, while the handle has both horizontal anchors
// on it. At 0.3 the fill's anchors are 0 and 0.3 and the handle's 0.3 and 0.3. Vertical anchors
// are left as they were set up.
void Slider::update_visuals() {
    const float v = value();
    if (RectTransform* f = _fill.get()) {
        f->set_anchor_min({0, f->anchor_min().y});
        f->set_anchor_max({v, f->anchor_max().y});
    }
    if (RectTransform* h = _handle.get()) {
        h->set_anchor_min({v, h->anchor_min().y});
        h->set_anchor_max({v, h->anchor_max().y});
    }
}

void Slider::set_from_pointer(Vector2 p) {
    if (!is_interactable()) return;
    RectTransform* track = nullptr;
    // The handle's parent is preferred, then the fill's, then the slider's own box, so a slider
    // lacking either part still responds.
    if (_handle) track = _handle->parent_rect();
    if (!track && _fill) track = _fill->parent_rect();
    const UiRect box = track ? track->canvas_rect() : rect_of(object()).canvas_rect();
    if (box.width <= 0) return;
    // With a box starting at 100 and 400 wide, a pointer at 300 gives 0.5. One at 600 gives 1.25,
    // which set_value() clamps to 1.
    set_value((p.x - box.x) / box.width);
}

void Slider::on_ui_press(const UiPointerEvent& e) {
    Selectable::on_ui_press(e);
    set_from_pointer(e.position);
}

void Slider::on_cloned(const CloneMap& map) {
    Selectable::on_cloned(map);
    // Sends the references through the clone map so that the copy moves its own fill and handle
    // instead of the original's.
    _fill = map.map(_fill);
    _handle = map.map(_handle);
}

// ---- Dropdown

void Dropdown::set_options(std::vector<DropdownOption> options) {
    _options = std::move(options);
    // A shorter list can move the choice without telling listeners: value 4 with three new options
    // becomes 2. The inner max keeps the upper bound at 0 for an empty list, as clamp needs a
    // range that is not reversed.
    _value.set_without_notify(std::clamp(value(), 0, std::max(0, static_cast<int>(_options.size()) - 1)));
    refresh_shown_value();
}

void Dropdown::add_options(const std::vector<DropdownOption>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    // Appending cannot make the index invalid, but the first options added to an empty list give
    // value 0 something to show.
    refresh_shown_value();
}

void Dropdown::set_value(int v) {
    v = std::clamp(v, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (v == value()) return;
    _value.set_without_notify(v);
    refresh_shown_value();
    _value.changed.invoke(v);
}

void Dropdown::set_value_without_notify(int v) {
    _value.set_without_notify(std::clamp(v, 0, std::max(0, static_cast<int>(_options.size()) - 1)));
    refresh_shown_value();
}

const DropdownOption* Dropdown::selected_option() const {
    const size_t i = static_cast<size_t>(value());
    // Null for an empty list, where value 0 is already out of range. The pointer leads into
    // _options, so it must not be kept across a change of the options.
    return i < _options.size() ? &_options[i] : nullptr;
}

void Dropdown::refresh_shown_value() {
    const DropdownOption* o = selected_option();
    if (Text* t = _caption_text.get()) t->set_text(o ? o->text : "");
    if (Image* i = _caption_image.get()) {
        i->set_sprite(o ? o->image : nullptr);
        // The image is switched off when the option has no sprite, so no empty graphic is left in
        // the caption.
        i->set_enabled(o && o->image);
    }
}

float Dropdown::item_height() const { return _item_height > 0 ? _item_height : rect_of(object()).height(); }

std::vector<UiRect> Dropdown::item_boxes() const {
    const UiRect own = rect_of(object()).canvas_rect();
    const float h = item_height();
    const int n = static_cast<int>(_options.size());
    // Rounds up, so a partly filled last row counts: 7 options in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (n + _columns - 1) / _columns;
    const float total = h * static_cast<float>(rows);
    // Columns as wide as the control, narrowed when they would not fit side by side.
    const int columns_used = std::max(1, std::min(n, _columns));
    // At least one column is counted above, which keeps this division valid with no options. Five
    // used columns allow 1080 / 5 = 216 each, even if the control is 300 wide.
    const float column_width = std::min(own.width, canvas_reference_width / static_cast<float>(columns_used));
    const float width = column_width * static_cast<float>(columns_used);
    // Below the control, or above it when the list would leave the canvas at the bottom; when it
    // fits neither way, as low as it can be with its top inside the canvas.
    float top = own.y;
    // For a control from y 800 to 900 and a list 1100 high, below would end at -300 and above at
    // 2000, past 1920. The top becomes max(800, 1100) = 1100, putting the bottom at 0. A list
    // taller than the canvas starts at 1920 and runs off the bottom.
    if (own.y - total < 0) {
        if (own.y_max() + total <= canvas_reference_height) top = own.y_max() + total;
        else top = std::min(canvas_reference_height, std::max(own.y, total));
    }
    // Shifts the list left when it would pass the right edge: x 900 with width 400 becomes 680.
    const float left = std::max(0.0f, std::min(own.x, canvas_reference_width - width));
    std::vector<UiRect> boxes;
    for (int i = 0; i < n; ++i) {
        const float row = static_cast<float>(i / _columns), column = static_cast<float>(i % _columns);
        // y points up and a box is placed by its bottom edge, hence row + 1.
        boxes.push_back(UiRect{left + column * column_width, top - (row + 1) * h, column_width, h});
    }
    return boxes;
}

int Dropdown::item_at(Vector2 p) const {
    const auto boxes = item_boxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].contains(p)) return static_cast<int>(i);
    return -1;
}

bool Dropdown::is_expanded() const {
    const Canvas* c = rect_of(object()).canvas();
    return c && c->open_dropdown() == this;
}

void Dropdown::show() {
    if (!is_interactable() || _options.empty()) return;
    // The canvas holds one open list, so this replaces another drop-down's that was showing.
    if (Canvas* c = rect_of(object()).canvas()) c->set_open_dropdown(this);
}

void Dropdown::hide() {
    // Without this test, hiding a closed drop-down would close another one's list on the same
    // canvas.
    if (!is_expanded()) return;
    if (Canvas* c = rect_of(object()).canvas()) c->set_open_dropdown(nullptr);
}

void Dropdown::choose_at(Vector2 p) {
    const int item = item_at(p);
    // Closed before the value is set, so listeners see the list shut and may open another without
    // it being closed again here.
    hide();
    if (item >= 0) set_value(item);
}

void Dropdown::on_ui_click(const UiPointerEvent&) {
    if (is_expanded()) hide();
    else show();
}

void Dropdown::on_disable() {
    hide();
    Selectable::on_disable();
}

void Dropdown::on_cloned(const CloneMap& map) {
    Selectable::on_cloned(map);
    _caption_text = map.map(_caption_text);
    _caption_image = map.map(_caption_image);
}

// ---- InputField

void InputField::set_text(const std::string& t) {
    if (t == text()) return;
    _text.set_without_notify(t);
    show_text();
    _text.changed.invoke(t);
}

void InputField::set_text_without_notify(const std::string& t) {
    _text.set_without_notify(t);
    show_text();
}

void InputField::show_text() {
    if (Text* t = _text_component.get()) t->set_text(text());
    // The placeholder follows the stored text, so it returns as soon as the entry is emptied.
    if (Graphic* p = _placeholder.get()) p->set_enabled(text().empty());
}

bool InputField::is_focused() const { return UiEventSystem::of(scene()).focused_input() == this; }

void InputField::append(const std::string& utf8) { set_text(text() + utf8); }

void InputField::backspace() {
    // Removes a whole UTF-8 character rather than one byte, which would leave a broken sequence:
    // "aé" is three bytes and becomes "a".
    auto cps = utf8_split(text());
    if (cps.empty()) return;
    cps.pop_back();
    std::string t;
    for (const auto& c : cps) t += c;
    set_text(t);
}

void InputField::end_edit() {
    // Clearing the selection while unfocused would deselect whatever other control holds it.
    if (is_focused()) UiEventSystem::of(scene()).set_selected(nullptr);  // sends on_end_edit
}

void InputField::on_ui_click(const UiPointerEvent&) {
    if (is_interactable()) select();
}

void InputField::on_cloned(const CloneMap& map) {
    Selectable::on_cloned(map);
    _text_component = map.map(_text_component);
    _placeholder = map.map(_placeholder);
}

}  // namespace engine
