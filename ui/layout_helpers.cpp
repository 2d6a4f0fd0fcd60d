/*
 * Creates each widget as a new child of the given parent and returns a reference to it, so callers
 * can adjust it or keep its address. The builders stack: element places the box, panel and label
 * add a graphic to it, and button is a touchable panel with an optional label inside.
 */
#include "ui/layout_helpers.hpp"

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_selectable.hpp"

namespace layout {

engine::FontRef font_regular() { return engine::load_font("fonts/DejaVuSans.ttf"); }
engine::FontRef font_bold() { return engine::load_font("fonts/DejaVuSans-Bold.ttf"); }
engine::FontRef font_display() { return engine::load_font("fonts/DejaVuSerif-Bold.ttf"); }

engine::SceneObject& element(engine::SceneObject& parent, std::string name, Box box) {
    engine::SceneObject& object = parent.scene().create_object(std::move(name), &parent);
    // Box y grows downwards but the rectangle's grows upwards, with {0, 1} as the top left corner,
    // hence the minus: a box at {40, 40} is placed at (40, -40).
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

// Unlike panel, this leaves the raycast flag at the image's default.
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
    // The name is copied, not moved, because the caption's name is made from it below.
    engine::Image& image = panel(parent, name, box, color, true);
    engine::SceneObject& object = image.object();
    engine::Button& b = object.add_component<engine::Button>();
    b.set_target_graphic(&image);
    // An empty caption makes no label, which lets a caller add its own text and keep a pointer to
    // it.
    if (!caption.empty())
        label(object, name + "Caption", {0, 0, box.width, box.height}, caption, caption_size, engine::Color::white());
    // A null handler adds no listener; the caller can attach one to the returned button later.
    if (on_click) b.on_click.add_listener(std::move(on_click));
    return b;
}

}  // namespace layout
