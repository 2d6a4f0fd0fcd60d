/*
 * Builds the settings window's tree of controls in one pass and stores pointers to them in the
 * components that run the window. A running height y goes from section to section: each builder
 * places its bar at y, fills the rows below the heading and returns the y where the next section
 * starts. Clicks and list changes go by listener to the window component, the tile looks or the
 * contact component, which are captured by reference or pointer and so must outlive the controls.
 * The final y becomes the height of the scrolled column.
 */
#include "ui/configurations_window_scene.hpp"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_selectable.hpp"
#include "presentation/tiles_appearance.hpp"
#include "ui/contact_mail.hpp"
#include "ui/contact_us.hpp"
#include "ui/dropdown_control.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/promotional_content.hpp"
#include "ui/ui_controller_configurations.hpp"
#include "ui/ui_registry.hpp"

namespace {
using engine::Color;
using layout::Box;
using Configurations = UIControllerConfigurations;

// The boxes in this window are given in units of this canvas, with y growing downwards.
constexpr float canvas_width = 1080.0f, canvas_height = 1920.0f;
constexpr float header_height = 200.0f;
// Sections: a bar across the column, its heading, then rows of controls.
constexpr float section_x = 30.0f, section_width = canvas_width - 2 * section_x, section_gap = 30.0f;
// Measured inside a section's bar: 1080 - 60 leaves a bar of 1020, and 1020 - 60 leaves 960 for
// the controls.
constexpr float inner_x = 30.0f, inner_width = section_width - 2 * inner_x;
// A row is 20 taller than a plain control, which leaves the gap to the next row; switches and
// volume sliders take 10 of it.
constexpr float heading_height = 100.0f, row_height = 120.0f, control_height = 100.0f;
constexpr float list_item_height = 100.0f;

// The weekday controls are white, so that their colour block gives them the row's colour; their
// other looks stay readable under white text.
engine::ColorBlock weekday_colors() {
    // Looks not set here keep the block's defaults. The same block serves the toggle and both
    // lists of a weekday, so a change here shows on all three.
    engine::ColorBlock block;
    block.highlighted_color = {0.42f, 0.63f, 0.38f, 0.9f};
    block.pressed_color = {0.22f, 0.36f, 0.20f, 1.0f};
    block.selected_color = {0.36f, 0.56f, 0.32f, 0.8f};
    return block;
}
const Color heading_color = layout::accent_color;
const Color next_color{0.13f, 0.58f, 0.52f, 1.0f};
// Panels of this colour are made under the weekday controls, whose highlighted and selected looks
// have an alpha below 1.
const Color backing_color{0.92f, 0.94f, 0.96f, 1.0f};
const Color ink_color{0.06f, 0.08f, 0.14f, 1.0f};
const Color slot_color{0.0f, 0.0f, 0.0f, 0.3f};

// Null when the texture does not load; callers pass that null on as the sprite.
engine::SpriteRef picture(const std::string& file) {
    engine::TextureRef texture = engine::load_texture(file);
    return texture ? engine::Sprite::from_texture(texture) : nullptr;
}

// The optional picture of an entry of a look list: "ui/settings/<list>_<entry>.png" when it exists.
engine::SpriteRef option_picture(const std::string& list, size_t entry) {
    // Entries count from 0, so the third entry of "faces" is looked up as
    // "ui/settings/faces_2.png". The number is the entry's place in the list: reordering the names
    // means renaming the pictures.
    const std::string file = "ui/settings/" + list + "_" + std::to_string(entry) + ".png";
    std::error_code ignored;
    // With the error_code overload a failed lookup reads as "no picture", where the plain overload
    // would throw in the middle of building the window.
    return std::filesystem::exists(engine::assets::path(file), ignored) ? picture(file) : nullptr;
}

// Loads two files for each state, for example "switch_on.png" and "switch_on_pressed.png". Three
// looks share the first file, and the disabled look stays at its default.
ButtonSprites switch_sprites(bool is_on) {
    const std::string name = is_on ? "ui/settings/switch_on" : "ui/settings/switch_off";
    ButtonSprites sprites;
    sprites.normal = sprites.highlighted = sprites.selected = picture(name + ".png");
    sprites.pressed = picture(name + "_pressed.png");
    return sprites;
}

engine::Text& caption(engine::SceneObject& parent, std::string name, Box box, std::string text) {
    return layout::label(parent, std::move(name), box, std::move(text), 44, Color::white(), layout::font_regular(),
                         engine::TextAnchor::middle_left);
}

// A column section: its bar and heading; rows go below the heading.
engine::SceneObject& section(engine::SceneObject& content, const char* name, const std::string& heading, float& y,
                             int rows, float extra_height = 0) {
    // The closing 20 is the margin under the last row. The music section with 2 rows is 100 + 240
    // + 20 = 360 high.
    const float height = heading_height + row_height * static_cast<float>(rows) + extra_height + 20;
    engine::SceneObject& bar = layout::panel(content, name, {section_x, y, section_width, height}, layout::bar_color, false).object();
    layout::label(bar, "Heading", {inner_x, 10, inner_width, heading_height - 10}, heading, 56, heading_color,
                  layout::font_bold(), engine::TextAnchor::middle_left);
    // y is the caller's own variable: after this call it already holds the top of the next
    // section, so rows must be placed with row_y inside the bar and not with y.
    y += height + section_gap;
    return bar;
}

// Measured from the top of the section's bar: row 0 starts at 100, below the heading, and row 1 at
// 220.
float row_y(int row) { return heading_height + row_height * static_cast<float>(row); }

// An on/off button showing a switch picture (the window swaps the picture with the state).
engine::Button& switch_button(engine::SceneObject& parent, const char* name, float x, float y, engine::Image*& image) {
    // Made without a caption or a handler; each caller adds its own listener to the returned
    // button.
    engine::Button& button = layout::button(parent, name, {x, y, 200, control_height + 10}, "", Color::white(), nullptr);
    // The on and off looks are sprites, so the button has to swap sprites for its pressed look to
    // come from them.
    button.set_transition(engine::Transition::sprite_swap);
    // image is a reference to the window's pointer, so this line fills the caller's member.
    image = button.image();
    return button;
}

// Keeps the slider's parts together with two colour pairs, one for when the sound source is on and
// a greyer one for when it is off. The result is a plain record: the controls themselves belong to
// the tree under parent.
Configurations::UIConfigurationVolumeSlider volume_slider(engine::SceneObject& parent, const char* name, Box box) {
    const layout::SliderParts parts = layout::slider(parent, name, box, layout::accent_color);
    Configurations::UIConfigurationVolumeSlider slider;
    slider._slider_visual = {parts.slider, parts.fill, parts.handle};
    slider._fill_color_enabled = layout::accent_color;
    slider._handle_color_enabled = Color::white();
    slider._fill_color_disabled = Color{0.55f, 0.58f, 0.64f, 1.0f};
    slider._handle_color_disabled = Color{0.62f, 0.66f, 0.74f, 1.0f};
    return slider;
}

// A drop-down whose caption shows the chosen option's text, with a mark that tells it opens.
engine::Dropdown& dropdown(engine::SceneObject& parent, const std::string& name, Box box, Color color,
                           std::vector<engine::DropdownOption> options, int columns, Color text_color = Color::white()) {
    engine::Image& image = layout::panel(parent, name, box, color, true);
    engine::SceneObject& object = image.object();
    engine::Dropdown& d = object.add_component<engine::Dropdown>();
    d.set_target_graphic(&image);
    // Starts empty, since the text depends on the chosen option; the list gets this label below as
    // its caption. The width stops short of the box to leave the right end to the arrow.
    engine::Text& text = layout::label(object, "Caption", {20, 0, box.width - 80, box.height}, "", 44, text_color,
                                       layout::font_bold(), engine::TextAnchor::middle_left);
    layout::label(object, "Arrow", {box.width - 64, 0, 50, box.height}, "\xE2\x96\xBE", 44,
                  Color{text_color.r, text_color.g, text_color.b, 0.7f});  // ▾
    d.set_caption_text(&text);
    d.set_item_height(list_item_height);
    d.set_columns(columns);
    d.set_options(std::move(options));
    return d;
}

// Builds the entries by asking value_of for each index from 0, so that the list shows just the
// values that the window's own index conversion gives. Values below 10 get a leading zero: 5 is
// shown as "05" and 10 as "10". It expects values that are not negative.
std::vector<engine::DropdownOption> numbered_options(int amount, int (*value_of)(int)) {
    std::vector<engine::DropdownOption> options;
    for (int i = 0; i < amount; ++i) {
        const int value = value_of(i);
        options.push_back({(value < 10 ? "0" : "") + std::to_string(value), nullptr});
    }
    return options;
}

// Row 0 holds the switch and the volume, row 1 the song's name and the skip button. The sprites
// for both switch states are loaded here once and kept by the window, ready for each change of
// state.
float build_music(engine::SceneObject& content, Configurations& c, float y) {
    engine::SceneObject& bar = section(content, "Music", "Music", y, 2);
    c._configuration_music_button = &switch_button(bar, "Switch", inner_x, row_y(0), c._configuration_music_image);
    // c is a reference parameter, so the capture refers to the window component itself and stays
    // valid after this function returns.
    c._configuration_music_button->on_click.add_listener([&c] { c.button_configurations_music_toggle(); });
    c._button_sprites_configuration_music_on = switch_sprites(true);
    c._button_sprites_configuration_music_off = switch_sprites(false);
    // The switch is 200 wide, so starting 240 in leaves a gap of 40 and gives the slider 960 - 240
    // = 720.
    c._configuration_music_volume_slider = volume_slider(bar, "Volume", {inner_x + 240, row_y(0), inner_width - 240, control_height + 10});

    // Created empty and handed to the window, which has the pointer for putting a text in later.
    // It is 620 wide and ends at 650.
    engine::Text& song = caption(bar, "Song", {inner_x, row_y(1), inner_width - 340, control_height}, "");
    song.set_color(layout::caption_color);
    c._settings_music_indication_text = &song;
    // Set against the right edge: it starts at 30 + 960 - 310 = 680, which leaves 30 after the
    // song's text.
    engine::Button& next = layout::button(bar, "Next", {inner_x + inner_width - 310, row_y(1), 310, control_height},
                                          "Next song", next_color, [&c] { c.button_configurations_music_skip_next(); }, 44);
    c._configuration_music_skip_next_button = &next;
    return y;
}

// The same first row as the music section, but tied to the sound handlers and members; there is no
// second row, so the section is 240 high.
float build_sounds(engine::SceneObject& content, Configurations& c, float y) {
    engine::SceneObject& bar = section(content, "Sounds", "Sounds", y, 1);
    c._configuration_sounds_button = &switch_button(bar, "Switch", inner_x, row_y(0), c._configuration_sounds_image);
    c._configuration_sounds_button->on_click.add_listener([&c] { c.button_configurations_sound_toggle(); });
    c._button_sprites_configuration_sound_on = switch_sprites(true);
    c._button_sprites_configuration_sound_off = switch_sprites(false);
    c._configuration_sound_volume_slider = volume_slider(bar, "Volume", {inner_x + 240, row_y(0), inner_width - 240, control_height + 10});
    return y;
}

float build_reminders(engine::SceneObject& content, Configurations& c, float y) {
    // The index is the day's number throughout this window, with Sunday as 0. It picks the row,
    // the number passed to the handlers and the slot in _configuration_reminders_for_week, so the
    // order here must agree with what the window takes each number to mean.
    static const char* const days[Configurations::days_in_week] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                                    "Thursday", "Friday", "Saturday"};
    // One row for the main switch and one for each day, which is why day d sits in row 1 + d.
    engine::SceneObject& bar = section(content, "Reminders", "Reminders", y, 1 + Configurations::days_in_week);
    c._configuration_reminders_button = &switch_button(bar, "Switch", inner_x, row_y(0), c._configuration_reminders_image);
    c._configuration_reminders_button->on_click.add_listener([&c] { c.button_configurations_reminders_toggle(); });
    c._button_sprites_configuration_reminders_on = switch_sprites(true);
    c._button_sprites_configuration_reminders_off = switch_sprites(false);
    caption(bar, "Caption", {inner_x + 240, row_y(0), inner_width - 240, control_height}, "A reminder to play, each week");

    for (int d = 0; d < Configurations::days_in_week; ++d) {
        engine::SceneObject& row = layout::element(bar, days[d], {inner_x, row_y(1 + d), inner_width, control_height});
        caption(row, "Day", {0, 0, 280, control_height}, days[d]);

        // The three numbers are the left edges of the toggle, the hours and the minutes, repeated
        // in the boxes below; moving a control means moving its backing too. The backings are made
        // first so that they come before the controls in the row. The comparison is exact because
        // both sides are the same literal.
        for (float x : {290.0f, 430.0f, 690.0f})
            layout::panel(row, "Backing", {x, 0, x == 290.0f ? control_height : 220, control_height}, backing_color, false);
        // Across the 960 of the row, the toggle takes 290 to 390, the hours 430 to 650, the colon
        // 650 to 690 and the minutes 690 to 910.
        engine::Image& box = layout::panel(row, "Toggle", {290, 0, control_height, control_height}, Color::white(), true);
        engine::Toggle& toggle = box.object().add_component<engine::Toggle>();
        toggle.set_target_graphic(&box);
        toggle.set_colors(weekday_colors());
        toggle.set_graphic(&layout::label(box.object(), "Mark", {0, 0, control_height, control_height}, "\xE2\x9C\x93", 64,
                                          ink_color));  // ✓

        // The labels come from the conversion that belongs to the window, so entry and hour cannot
        // drift apart. Four columns keep the opened list short.
        engine::Dropdown& hours =
            dropdown(row, "Hour", {430, 0, 220, control_height}, Color::white(),
                     numbered_options(Configurations::hour_options_amount, Configurations::from_dropdown_index_to_hour), 4, ink_color);
        layout::label(row, "Colon", {650, 0, 40, control_height}, ":", 52, Color::white());
        engine::Dropdown& minutes = dropdown(
            row, "Minute", {690, 0, 220, control_height}, Color::white(),
            numbered_options(Configurations::minute_options_amount, Configurations::from_dropdown_index_to_minutes), 4, ink_color);
        // The bound value replaces the chosen entry: a change of Tuesday's hour calls the handler
        // with 2, the day, and the handler has to take the chosen hour from the list itself. The
        // options were set before these listeners were added, so filling the lists cannot reach
        // the handlers.
        hours.on_value_changed().add_listener_bound(d, [&c](int day) { c.dropdown_configurations_reminders_hour_changed(day); });
        minutes.on_value_changed().add_listener_bound(d, [&c](int day) { c.dropdown_configurations_reminders_minutes_changed(day); });
        hours.set_colors(weekday_colors());
        minutes.set_colors(weekday_colors());
        // Stored by day number, so that the window can find the three controls of the day that a
        // handler names.
        c._configuration_reminders_for_week[static_cast<size_t>(d)] = {&toggle, &hours, &minutes};
    }
    return y;
}

// One row per look list: the nine themes choose through the tile looks' own handlers; faces and
// materials through the window's, with the chosen entry's picture beside the list.
float build_tiles(engine::SceneObject& content, Configurations& c, UIRegistry& components, float y) {
    using List = TilesAppearance::ThemeList;
    using Handler = void (TilesAppearance::*)(int32_t);
    // Describes one list of the tiles section. dropdown and handler are either both set, for a
    // list that the tile looks run themselves, or both null, for one that the window runs with a
    // picture beside it.
    struct Row {
        const char* caption;
        const char* key;  // also names the entries' pictures
        List list;
        engine::Dropdown* TilesAppearance::*dropdown;  // the nine themes
        Handler handler;
    };
    // The order here is the order on the screen, and the section's height follows the number of
    // entries. A null dropdown sends a row down the picture path, where whatever is not the faces
    // list is wired as the materials, so a further picture list would need its own case there.
    static const Row rows[] = {
        {"Shape", "tile_shape", List::tile_shape, &TilesAppearance::_theme_tile_shape_dropdown,
         &TilesAppearance::from_ui_theme_change_tiles_shapes},
        {"Colour", "tile_color", List::tile_color, &TilesAppearance::_theme_tile_color_dropdown,
         &TilesAppearance::from_ui_theme_change_tiles_colors},
        {"Dice", "dice_shape", List::dice_shape, &TilesAppearance::_theme_dice_shape_dropdown,
         &TilesAppearance::from_ui_theme_change_dice_shape},
        {"Dice dots", "dice_dots_color", List::dice_dots_color, &TilesAppearance::_theme_dice_dots_dropdown,
         &TilesAppearance::from_ui_theme_change_dice_dots_color},
        {"Text colour", "text_color", List::text_color, &TilesAppearance::_theme_text_color_dropdown,
         &TilesAppearance::from_ui_theme_change_text_color},
        {"Font", "font", List::font, &TilesAppearance::_theme_font_dropdown, &TilesAppearance::from_ui_theme_change_font},
        {"Groups", "group_style", List::group_style, &TilesAppearance::_theme_group_style_dropdown,
         &TilesAppearance::from_ui_theme_change_group_style},
        {"Surface", "surface", List::surface, &TilesAppearance::_theme_surface_dropdown,
         &TilesAppearance::from_ui_theme_change_surface},
        {"Dice colour", "dice_color", List::dice_color, &TilesAppearance::_theme_dice_color_dropdown,
         &TilesAppearance::from_ui_theme_change_dice_color},
        {"Faces", "faces", List::faces, nullptr, nullptr},
        {"Material", "tile_materials", List::tile_materials, nullptr, nullptr},
    };
    constexpr int rows_amount = static_cast<int>(std::size(rows));
    // May be null. The rows are then still built, but with empty lists, and the nine theme lists
    // stay without a listener.
    TilesAppearance* looks = components._tiles_appearance;
    engine::SceneObject& bar = section(content, "Tiles", "Tiles", y, rows_amount);
    for (int i = 0; i < rows_amount; ++i) {
        const Row& r = rows[i];
        engine::SceneObject& row = layout::element(bar, r.key, {inner_x, row_y(i), inner_width, control_height});
        caption(row, "Caption", {0, 0, 330, control_height}, r.caption);
        // The same null that marks a missing member pointer also decides the layout, the option
        // pictures and the wiring below.
        const bool has_picture = r.dropdown == nullptr;
        std::vector<engine::DropdownOption> options;
        if (looks) {
            // Options are added in the order of the names, so the index that a listener receives
            // is the index into this list.
            const std::vector<std::string>& names = looks->option_names(r.list);
            for (size_t entry = 0; entry < names.size(); ++entry)
                options.push_back({names[entry], has_picture ? option_picture(r.key, entry) : nullptr});
        }
        // A long list opens in two columns, so it stays on the screen.
        const int columns = options.size() > 8 ? 2 : 1;
        // The caption ends at 330. A plain list starts at 340 and is 620 wide; with a picture, 340
        // to 440 goes to the picture and the list keeps 500 from 460 on.
        const float x = has_picture ? 460 : 340;
        // The options are moved into the list here, so anything that depends on them, such as
        // columns, has to be worked out before.
        engine::Dropdown& d = dropdown(row, "List", {x, 0, inner_width - x, control_height}, layout::button_color,
                                       std::move(options), columns);
        if (!has_picture) {
            if (!looks) continue;
            // Writes through the member pointer, so each row fills its own field of the tile
            // looks: the "Font" row sets _theme_font_dropdown.
            looks->*r.dropdown = &d;
            // The handler is copied into the listener together with the pointer, so nothing in it
            // depends on the loop's variables.
            d.on_value_changed().add_listener([looks, handler = r.handler](int option) { (looks->*handler)(option); });
            continue;
        }
        // Made before the picture and in the same box, as a dark ground for it.
        layout::panel(row, "Slot", {340, 0, control_height, control_height}, slot_color, false);
        engine::Image& image = layout::panel(row, "Picture", {340, 0, control_height, control_height}, Color::white(), false);
        // Sits on the row and ties the list to its picture; the window gets the pointer to this
        // control and not to the list alone.
        DropdownControl& control = row.add_component<DropdownControl>();
        control._dropdown = &d;
        control._image = &image;
        // Unlike the theme lists, these two are wired even when there are no tile looks, because
        // their handlers belong to the window.
        if (r.list == List::faces) {
            c._faces_dropdown_control = &control;
            d.on_value_changed().add_listener([&c](int option) { c.button_configurations_faces_select(option); });
        } else {
            c._tile_materials_dropdown_control = &control;
            d.on_value_changed().add_listener([&c](int option) { c.button_configurations_tiles_materials_select(option); });
        }
    }
    return y;
}

float build_contact(engine::SceneObject& content, Configurations& c, ContactUs& contact_us, float y) {
    constexpr float text_height = 420;
    // One row for the button plus 420 for the text: 100 + 120 + 420 + 20 = 660. The text fills 100
    // to 520 and the button 540 to 640, which leaves the usual 20 below.
    engine::SceneObject& bar = section(content, "Contact", "Contact", y, 1, text_height);
    // One link to a line, each line as tall as a button, so a finger finds either link.
    engine::Text& text = layout::label(
        bar, "Text", {inner_x, heading_height, inner_width, text_height},
        "Enjoying the game?\n<link=rate>Rate it on the {0}</link>\nIdeas or trouble?\n<link=mail>Write to us</link>", 44,
        Color::white(), layout::font_regular(), engine::TextAnchor::middle_left);
    // The spacing is changed on a copy and set back, which keeps the label's other style values.
    // The underlines drawn later divide by this spacing.
    engine::TextStyle style = text.style();
    style.line_spacing = 1.9f;
    text.set_style(style);
    // The click arrives as a point, and the contact component finds the link under it. It compares
    // the ids "rate" and "mail" from the text above, so they must be changed in both places.
    text.clicked.add_listener([&contact_us](engine::Vector2 p) { contact_us.on_contact_text_clicked(p); });
    // The text still holds its "{0}" here; ContactUs::init puts the store's name there.
    contact_us._contact_text = &text;
    layout::button(bar, "ContactUs", {inner_x, heading_height + text_height + 20, inner_width, control_height}, "Contact us",
                   layout::button_color, [&c] { c.button_configurations_contact_us(); }, 44);
    return y;
}

}  // namespace

void build_configurations_window(engine::SceneObject& window, UIControllerConfigurations& configurations,
                                 ContactUs& contact_us, UIRegistry& components) {
    // Both components get the registry before any control exists, so a handler can rely on it from
    // the first click.
    configurations._components = &components;
    contact_us._components = &components;
    const ContactContent contact = contact_content_load(engine::assets::path("ui/contact.json"));
    // Still a template with places for subject and body. ContactUs::init fills it, so that must
    // run after this function.
    contact_us._link_to_mail = contact_mail::link_template(contact.contact_address);
    contact_us._link_to_rate = contact.rate_link;

    // The column scrolls by drag and wheel under a header that keeps the way back in reach.
    engine::Image& view_image = layout::panel(window, "Scroll", {0, header_height, canvas_width, canvas_height - header_height},
                                              Color::clear(), true);
    engine::ScrollView& view = view_image.object().add_component<engine::ScrollView>();
    // The height is unknown until the sections are built, so it starts at 0 and is set below.
    engine::SceneObject& content = layout::element(view_image.object(), "Content", {0, 0, canvas_width, 0});
    float y = 30;
    y = build_music(content, configurations, y);
    y = build_sounds(content, configurations, y);
    y = build_reminders(content, configurations, y);
    y = build_tiles(content, configurations, components, y);
    y = build_contact(content, configurations, contact_us, y);
    // y ends one gap below the last section. With seven days and eleven tile rows it is 30 + 390 +
    // 270 + 1110 + 1470 + 690 = 3960, seen through a view of 1920 - 200 = 1720.
    engine::rect_of(content).set_size_delta({canvas_width, y});
    view.set_content(&engine::rect_of(content));
    // The scroll panel is its own viewport.
    view.set_viewport(&engine::rect_of(view_image.object()));

    // A child of the window and not of the content, so it does not move with the column; it is
    // made after the column.
    engine::SceneObject& header = layout::panel(window, "Header", {0, 0, canvas_width, header_height}, layout::bar_color, true).object();
    layout::label(header, "Title", {300, 0, 480, header_height}, "Settings", 84, Color::white());
    layout::button(header, "Back", {30, 40, 240, 120}, "Back", layout::button_color,
                   [&configurations] { configurations.button_configurations_back(); });
}
