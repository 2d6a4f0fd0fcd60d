/*
 * Builds the main window from top to bottom and ties its controls to the main controller and the
 * promotional board, both added to the window as components. Clicks and slider changes reach them
 * through lambdas that hold references, while the widget pointers stored in them give access the
 * other way. The promotional part takes its texts, pictures and links from two JSON assets. The
 * main controller enters the registry at the end, when the fields set here are filled.
 */
#include "ui/main_window_scene.hpp"

#include <functional>

#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/texture.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_selectable.hpp"
#include "ui/ui_registry.hpp"
#include "save/game_mode.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/promotional_board.hpp"
#include "ui/promotional_content.hpp"
#include "ui/ui_control_main.hpp"

namespace {
using layout::Box;
using engine::Color;

const Color title_color{1.0f, 1.0f, 1.0f, 1.0f};
const Color news_color{1.0f, 0.86f, 0.30f, 1.0f};
const char* const pack_captions[] = {"Pack One", "Pack Two", "Pack Three", "Pack Four", "Pack Five"};

void build_difficulty_slider(engine::SceneObject& window, UIControlMain& main) {
    layout::label(window, "DifficultyCaption", {90, 1160, 300, 80}, "Difficulty", 44, layout::caption_color,
                  layout::font_bold(), engine::TextAnchor::middle_left);
    // Caption and slider together span x = 90 to 990, the same edges as the pack buttons above.
    engine::Slider& slider = *layout::slider(window, "SliderDifficulty", {400, 1160, 590, 80}, layout::accent_color).slider;
    slider.on_value_changed().add_listener([&main](float value) { main.slider_main_difficulty_change_from_ui(value); });
    main._slider_difficulty = &slider;
}

std::vector<PromotionalInfo> promotional_infos(const PromotionalBoardContent& content) {
    std::vector<PromotionalInfo> infos;
    for (const PromotionalEntryContent& entry : content.entries) {
        PromotionalInfo info;
        info._messages = entry.messages;
        info._link = entry.link;
        // A picture that fails to load is skipped, so _images can be shorter than the file list or
        // even empty; the entry itself is kept.
        for (const std::string& file : entry.image_files)
            if (engine::TextureRef texture = engine::load_texture(file)) info._images.push_back(engine::Sprite::from_texture(texture));
        infos.push_back(std::move(info));
    }
    return infos;
}

void build_promotional_board(engine::SceneObject& window, PromotionalBoard& board) {
    engine::SceneObject& holder = layout::panel(window, "PromotionalBoard", {60, 1400, 960, 340}, layout::bar_color, true).object();
    board._promotional_board_holder = &holder;

    // The picture becomes a button by hand: it takes touches, and the component added below turns
    // them into clicks.
    engine::Image& image = layout::panel(holder, "PromotionalImage", {30, 30, 280, 280}, Color::white(), true);
    image.object().add_component<engine::Button>().on_click.add_listener(
        [&board] { board.button_pressed_promotional_image(); });
    board._promotional_image = &image;

    // The button's own colour is clear, so just the text shows, yet the whole 590 × 180 box takes
    // touches. The text is a separate label because it must wrap and the board keeps its address.
    engine::Button& message = layout::button(holder, "PromotionalMessage", {340, 30, 590, 180}, "", Color::clear(),
                                             [&board] { board.button_pressed_promotional_message(); });
    engine::Text& text = layout::label(message.object(), "Text", {0, 0, 590, 180}, "", 50, Color::white());
    text.set_wrap(true);
    board._promotional_message = &text;

    layout::button(holder, "ContactUs", {340, 230, 280, 80}, "Contact us", layout::button_color,
                   [&board] { board.button_pressed_contact_us(); }, 40);
    // The game has no store page to rate yet, so the rate button (which would open nothing) is kept
    // out of sight.
    layout::button(holder, "RateUs", {650, 230, 280, 80}, "Rate", layout::button_color,
                   [&board] { board.button_pressed_rate_us(); }, 40)
        .object()
        .set_active(false);

    const PromotionalBoardContent content =
        promotional_board_content_load(engine::assets::path("ui/promotional_board.json"));
    const ContactContent contact = contact_content_load(engine::assets::path("ui/contact.json"));
    // The records and links are handed over before board_create, which runs last, after the holder
    // has been hidden.
    board._promotional_infos = promotional_infos(content);
    board.set_initial_links(content.store_link, contact.contact_address);
    holder.set_active(false);
    board.board_create();
}

}  // namespace

UIControlMain& build_main_window(engine::SceneObject& window, UIRegistry& components) {
    UIControlMain& main = window.add_component<UIControlMain>();
    main._components = &components;

    layout::label(window, "Title", {60, 100, 960, 160}, "Ombrevane", 130, title_color);
    engine::Text& news = layout::label(window, "NewsMessage", {60, 270, 960, 80}, "", 52, news_color);
    // A touch on the news line draws another one.
    news.clicked.add_listener([&main](engine::Vector2) { main.update_news_message(); });
    // Set before the first update, so that there is already a text to write into.
    main._news_message_on_main_window = &news;
    main.update_news_message();

    layout::label(window, "PlayCaption", {60, 390, 960, 60}, "Play", 40, layout::caption_color);
    // The mode indexes the captions and the colours, so game_modes_amount must not exceed the five
    // entries each holds.
    for (int mode = 0; mode < game_modes_amount; ++mode) {
        // Rows are 116 high with a gap of 20: mode 0 starts at y = 470 and mode 4 at 470 + 4 × 136
        // = 1014, ending at 1130, above the slider's 1160.
        const Box box{90, 470 + 136 * static_cast<float>(mode), 900, 116};
        // The first pack has a handler of its own, which takes a level the flow does not use.
        std::function<void()> on_click = [&main, mode] { main.button_main_select_level_for_vextrel(mode); };
        if (mode == 0) on_click = [&main] { main.button_main_select_level_for_dorrimac(0); };
        // The button gets an empty caption because _pack_buttons needs a pointer to the label as
        // well, which is made separately.
        engine::Button& button = layout::button(window, pack_captions[mode], box, "", layout::pack_colors[static_cast<size_t>(mode)], std::move(on_click));
        engine::Text& caption = layout::label(button.object(), std::string(pack_captions[mode]) + "Caption",
                                              {0, 0, box.width, box.height}, pack_captions[mode], 60, Color::white());
        main._pack_buttons[static_cast<size_t>(mode)] = {&button, &caption};
    }

    build_difficulty_slider(window, main);

    const char* const captions[] = {"Levels", "Settings", "Achievements"};
    engine::Button* buttons[3] = {};
    // Buttons 280 wide with gaps of 30 start at x = 90, 400 and 710. They are made without
    // handlers; the indexes used below must match the order of the captions.
    for (int i = 0; i < 3; ++i)
        buttons[i] = &layout::button(window, captions[i], {90 + 310 * static_cast<float>(i), 1270, 280, 100},
                                     captions[i], layout::button_color, nullptr, 32);
    buttons[0]->on_click.add_listener([&main] { main.button_main_levels(); });
    buttons[1]->on_click.add_listener([&main] { main.button_main_configurations(); });
    buttons[2]->on_click.add_listener([&main] { main.button_main_achievements(); });

    // The board sits on the window's object, not on its holder, so hiding the holder does not
    // deactivate the component's own object.
    PromotionalBoard& board = window.add_component<PromotionalBoard>();
    build_promotional_board(window, board);
    main._promotional_board = &board;

    components._ui_control_main = &main;
    return main;
}
