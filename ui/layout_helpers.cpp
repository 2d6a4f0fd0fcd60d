#include "ui/layout_helpers.hpp"

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_selectable.hpp"

namespace layout {

engine::FontRef font_regular() { return engine::load_font("fonts/DejaVuSans.ttf"); }
engine::FontRef font_bold() { return engine::load_font("fonts/DejaVuSans-Bold.ttf"); }
engine::FontRef font_display() { return engine::load_font("fonts/DejaVuSerif-Bold.ttf"); }

engine::SceneObject& element(engine::SceneObject& parent, std::string name, Box box) {
    engine::SceneObject& object = parent.scene().create_object(std::move(name), &parent);
    engine::rect_of(object).place({0, 1}, {0, 1}, {box.x, -box.y}, {box.width, box.height});
    return object;
}

engine::SceneObject& fill(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object = parent.scene().create_object(std::move(name), &parent);
    engine::rect_of(object).stretch();
    return object;
}

engine::Image& panel(engine::SceneObject& parent, std::string name, Box box, engine::Color color, bool takes_touches) {
    engine::Image& image = element(parent, std::move(name), box).add_component<engine::Image>();
    image.set_color(color);
    image.set_raycast_target(takes_touches);
    return image;
}

engine::Image& backdrop(engine::SceneObject& parent, std::string name, engine::Color color) {
    engine::Image& image = fill(parent, std::move(name)).add_component<engine::Image>();
    image.set_color(color);
    return image;
}

engine::Text& label(engine::SceneObject& parent, std::string name, Box box, std::string text, float size,
                    engine::Color color, engine::FontRef font, engine::TextAnchor alignment) {
    engine::Text& t = element(parent, std::move(name), box).add_component<engine::Text>();
    engine::TextStyle style;
    style.font = std::move(font);
    style.size = size;
    style.alignment = alignment;
    t.set_style(style);
    t.set_text(std::move(text));
    t.set_color(color);
    return t;
}

engine::Button& button(engine::SceneObject& parent, std::string name, Box box, const std::string& caption,
                       engine::Color color, std::function<void()> on_click, float caption_size) {
    engine::Image& image = panel(parent, name, box, color, true);
    engine::SceneObject& object = image.object();
    engine::Button& b = object.add_component<engine::Button>();
    b.set_target_graphic(&image);
    if (!caption.empty())
        label(object, name + "Caption", {0, 0, box.width, box.height}, caption, caption_size, engine::Color::white());
    if (on_click) b.on_click.add_listener(std::move(on_click));
    return b;
}

SliderParts slider(engine::SceneObject& parent, std::string name, Box box, engine::Color fill_color) {
    const engine::Color track_color{1.0f, 1.0f, 1.0f, 0.25f};
    engine::Image& area = panel(parent, std::move(name), box, engine::Color::clear(), true);
    engine::SceneObject& slider_object = area.object();
    const float track_height = 24;
    panel(slider_object, "Track", {0, (box.height - track_height) * 0.5f, box.width, track_height}, track_color, false);
    engine::SceneObject& fill_object = slider_object.scene().create_object("Fill", &slider_object);
    engine::RectTransform& fill_rect = engine::rect_of(fill_object);
    const float band = track_height * 0.5f / box.height;
    fill_rect.set_anchors({0, 0.5f - band}, {0, 0.5f + band});
    fill_rect.set_size_delta({0, 0});
    engine::Image& fill = fill_object.add_component<engine::Image>();
    fill.set_color(fill_color);
    engine::SceneObject& handle_object = slider_object.scene().create_object("Handle", &slider_object);
    engine::RectTransform& handle_rect = engine::rect_of(handle_object);
    handle_rect.set_anchors({0, 0}, {0, 1});
    handle_rect.set_size_delta({56, 0});
    engine::Image& handle = handle_object.add_component<engine::Image>();
    handle.set_color(engine::Color::white());

    engine::Slider& s = slider_object.add_component<engine::Slider>();
    s.set_target_graphic(&handle);
    s.set_fill_rect(&fill_rect);
    s.set_handle_rect(&handle_rect);
    return {&s, &fill, &handle};
}

}  // namespace layout
