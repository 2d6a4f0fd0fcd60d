#pragma once
// Value controls: the slider, the drop-down list and the text input field.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui_selectable.hpp"

namespace engine {

// A horizontal slider over a normalised value 0..1 (left to right). The fill rectangle's right
// anchor and the handle's anchors follow the value; pressing or dragging sets the value from the
// pointer's place along the handle's (or the fill's) parent box.
class Slider : public Cloneable<Slider, Selectable> {
public:
    float value() const { return _value.get(); }
    // Clamped to 0..1.
    void set_value(float value);
    void set_value_without_notify(float value);
    UiEvent<float>& on_value_changed() { return _value.changed; }

    RectTransform* fill_rect() const { return _fill.get(); }
    RectTransform* handle_rect() const { return _handle.get(); }
    void set_fill_rect(RectTransform* r) { _fill = Handle<RectTransform>(r), update_visuals(); }
    void set_handle_rect(RectTransform* r) { _handle = Handle<RectTransform>(r), update_visuals(); }
    // The images on the fill and the handle (their colours show the on/off state of a setting).
    Image* fill_image() const;
    Image* handle_image() const;

    bool handles_drag() const override { return true; }
    void on_ui_press(const UiPointerEvent& e) override;
    void on_ui_drag(const UiPointerEvent& e) override { set_from_pointer(e.position); }
    void on_cloned(const CloneMap& map) override;

private:
    void set_from_pointer(Vector2 canvas_point);
    void update_visuals();
    NotifyingValue<float> _value{0.0f};
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
};

struct DropdownOption {
    std::string text;
    SpriteRef image;
    bool operator==(const DropdownOption&) const = default;
};

// A drop-down list: the chosen option's text and image show in the caption; a click opens the
// option list below the control (above it when there is no room, and moved into the canvas when it
// fits neither way), drawn and hit above everything else on the canvas until a choice or a press
// elsewhere closes it. A long list can be laid out in columns, filled row by row.
class Dropdown : public Cloneable<Dropdown, Selectable> {
public:
    const std::vector<DropdownOption>& options() const { return _options; }
    void set_options(std::vector<DropdownOption> options);
    void add_options(const std::vector<DropdownOption>& options);
    void clear_options() { set_options({}); }

    int value() const { return _value.get(); }
    // Clamped to the options (0 when there are none).
    void set_value(int value);
    void set_value_without_notify(int value);
    UiEvent<int>& on_value_changed() { return _value.changed; }
    // The chosen option, or nullptr when there are none.
    const DropdownOption* selected_option() const;

    Text* caption_text() const { return _caption_text.get(); }
    Image* caption_image() const { return _caption_image.get(); }
    void set_caption_text(Text* t) { _caption_text = Handle<Text>(t), refresh_shown_value(); }
    void set_caption_image(Image* i) { _caption_image = Handle<Image>(i), refresh_shown_value(); }
    void refresh_shown_value();

    // The option list.
    void show();
    void hide();
    bool is_expanded() const;
    // Height of one option row in the list (0: the control's own height).
    float item_height() const;
    void set_item_height(float h) { _item_height = h; }
    // Columns of the option list (at least 1), each as wide as the control, or narrower when that
    // many would not fit across the canvas.
    int columns() const { return _columns; }
    void set_columns(int columns) { _columns = std::max(1, columns); }
    std::vector<UiRect> item_boxes() const;  // canvas space, option order
    int item_at(Vector2 canvas_point) const;  // -1 when none
    // A click while the list is open: choose the option under it (if any) and close.
    void choose_at(Vector2 canvas_point);

    bool handles_click() const override { return true; }
    void on_ui_click(const UiPointerEvent&) override;
    void on_disable() override;
    void on_cloned(const CloneMap& map) override;

private:
    std::vector<DropdownOption> _options;
    NotifyingValue<int> _value{0};
    Handle<Text> _caption_text;
    Handle<Image> _caption_image;
    float _item_height = 0;
    int _columns = 1;
};

// A one-line text entry (the debug panel's). A click focuses it; typed text goes to the focused
// field; return (or selecting something else) ends the edit.
class InputField : public Cloneable<InputField, Selectable> {
public:
    const std::string& text() const { return _text.get(); }
    void set_text(const std::string& text);
    void set_text_without_notify(const std::string& text);
    UiEvent<std::string>& on_value_changed() { return _text.changed; }
    UiEvent<std::string> on_end_edit;

    // The text component that shows the entry, and the graphic shown while the entry is empty.
    void set_text_component(Text* t) { _text_component = Handle<Text>(t), show_text(); }
    void set_placeholder(Graphic* g) { _placeholder = Handle<Graphic>(g), show_text(); }
    Text* text_component() const { return _text_component.get(); }
    bool is_focused() const;

    void append(const std::string& utf8);
    void backspace();
    void end_edit();

    bool handles_click() const override { return true; }
    void on_ui_click(const UiPointerEvent&) override;
    void on_cloned(const CloneMap& map) override;

private:
    void show_text();
    NotifyingValue<std::string> _text;
    Handle<Text> _text_component;
    Handle<Graphic> _placeholder;
};

}  // namespace engine
