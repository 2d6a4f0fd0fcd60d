#include "ui/windows_scene.hpp"

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_selectable.hpp"
#include "engine/ui_text_tweener.hpp"
#include "ui/ui_registry.hpp"
#include "presentation/animation_hub.hpp"
#include "ui/background_animator.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/help_window_scene.hpp"
#include "ui/levels_window_scene.hpp"
#include "ui/main_window_scene.hpp"
#include "ui/ui_control_achievements.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_before_ads.hpp"
#include "ui/ui_controller_debug_panel.hpp"
#include "ui/ui_controller_game.hpp"
#include "ui/ui_controller_help.hpp"

namespace {
using layout::Box;
using engine::Color;

constexpr float canvas_width = 1080.0f;
constexpr float canvas_height = 1920.0f;

const Color hint_color = layout::accent_color;
const Color next_color{0.13f, 0.58f, 0.52f, 1.0f};
const Color dim_color{0.0f, 0.0f, 0.0f, 0.6f};
const Color popup_color{0.12f, 0.15f, 0.24f, 1.0f};

engine::SceneObject& window_object(engine::SceneObject& canvas, const char* name) {
    engine::SceneObject& window = layout::fill(canvas, name);
    window.set_active(false);
    return window;
}

// A modal pop-up: a dimmed full-screen backdrop that swallows touches, a panel with a title and a
// message, and two answer buttons (or one when no_caption is empty).
engine::SceneObject& popup(engine::SceneObject& window, const char* name, const std::string& title,
                           const std::string& message, const std::string& yes_caption, std::function<void()> on_yes,
                           const std::string& no_caption, std::function<void()> on_no) {
    engine::SceneObject& root = layout::backdrop(window, name, dim_color).object();
    const Box panel_box{90, 620, 900, 640};
    engine::SceneObject& panel = layout::panel(root, std::string(name) + "Panel", panel_box, popup_color, true).object();
    layout::label(panel, "Title", {40, 40, 820, 110}, title, 68, Color::white());
    engine::Text& body = layout::label(panel, "Message", {60, 170, 780, 220}, message, 44, layout::caption_color,
                                       layout::font_regular());
    body.set_wrap(true);
    if (no_caption.empty()) {
        layout::button(panel, "Ok", {250, 440, 400, 150}, yes_caption, next_color, std::move(on_yes));
    } else {
        layout::button(panel, "Yes", {60, 440, 370, 150}, yes_caption, next_color, std::move(on_yes));
        layout::button(panel, "No", {470, 440, 370, 150}, no_caption, layout::button_color, std::move(on_no));
    }
    root.set_active(false);
    return root;
}
}  // namespace

void build_game_window(engine::SceneObject& window, UIControllerGame& game, UIRegistry& components) {
    game._components = &components;
    game._default_color_for_game_mode = {Color{1.0f, 0.84f, 0.36f}, Color{0.47f, 0.84f, 1.0f},
                                         Color{0.62f, 0.96f, 0.55f}, Color{1.0f, 0.58f, 0.67f},
                                         Color{0.80f, 0.67f, 1.0f}};

    // The metrics panel fills the top margin that the board keeps free: level, moves and time.
    engine::SceneObject& metrics = layout::panel(window, "MetricsPanel", {0, 0, canvas_width, 260}, layout::bar_color, false).object();
    game._game_panel_metrics = &metrics;
    const char* captions[] = {"LEVEL", "MOVES", "TIME"};
    engine::Text** labels[] = {&game._game_label_level_number_text, &game._game_label_level_touches_text,
                               &game._game_label_level_time_text};
    for (int i = 0; i < 3; ++i) {
        const float x = 360.0f * static_cast<float>(i);
        engine::SceneObject& cell = layout::element(metrics, captions[i], {x, 0, 360, 260});
        layout::label(cell, "Caption", {20, 36, 320, 50}, captions[i], 36, layout::caption_color);
        // The cell's full width: a long level keeps "100:00" and five-digit moves inside their column.
        *labels[i] = &layout::label(cell, "Value", {8, 90, 344, 110}, "0", 84, Color::white());
        // The icon: a bar under the number, painted in the pack's colour.
        engine::Image& icon = layout::panel(cell, "Icon", {110, 212, 140, 10}, Color{1, 1, 1, 0.9f}, false);
        game._game_metrics_icons.push_back(&icon);
    }

    // Game controls under the panel, above the board. Menu and restart take the row's two ends, so
    // the row stays balanced with the settings and help buttons between them shown or not.
    const float row_y = 290, row_h = 120, row_w = 240, row_gap = 24, row_caption = 46;
    auto row_box = [&](int i) { return Box{row_gap + static_cast<float>(i) * (row_w + row_gap), row_y, row_w, row_h}; };
    game._game_menu_button = &layout::button(window, "Menu", row_box(0), "Menu", layout::button_color,
                                             [&game] { game.button_game_menu(); }, row_caption);
    game._game_configurations_button = &layout::button(window, "Settings", row_box(1), "Settings", layout::button_color,
                                                       [&game] { game.button_game_configurations(); }, row_caption);
    // Bound to the help window when the canvas is built.
    game._game_help = &layout::button(window, "Help", row_box(2), "?", layout::button_color, nullptr, 64);
    game._game_restart_button = &layout::button(window, "Restart", row_box(3), "Restart", layout::button_color,
                                                [&game] { game.button_game_restart(); }, row_caption);
    // The settings window has no content yet: keep the player out of an empty window.
    game._game_configurations_button->object().set_active(false);

    // The two big actions at the bottom, under the board.
    game._game_hint_button = &layout::button(window, "Hint", {40, 1620, 480, 180}, "Hint", hint_color,
                                             [&game] { game.button_game_hint(); }, 64);
    game._game_next_button = &layout::button(window, "Next", {560, 1620, 480, 180}, "Next", next_color,
                                             [&game] { game.button_game_next(); }, 64);

    // The tile drawer changes nothing on the board, so its buttons are kept out of sight.
    game._game_drawer_add = &layout::button(window, "DrawerAdd", {40, 1480, 200, 110}, "+", layout::button_color,
                                            [&game] { game.button_game_drawer_add(); }, 64);
    game._game_drawer_remove = &layout::button(window, "DrawerRemove", {840, 1480, 200, 110}, "-", layout::button_color,
                                               [&game] { game.button_game_drawer_remove(); }, 64);
    game._game_drawer_add->object().set_active(false);
    game._game_drawer_remove->object().set_active(false);
    game._game_item_clear_image = &layout::panel(window, "ItemClear", {440, 1480, 200, 110}, Color{0.9f, 0.2f, 0.2f, 0.6f}, false);
    game._game_item_clear_image->set_enabled(false);

    game._game_popup_hint_approval =
        &popup(window, "PopupHintApproval", "Need a hint?", "Watch a short video and the hint is yours.", "Watch",
               [&game] { game.button_game_hint_approval_yes(); }, "No thanks",
               [&game] { game.button_game_hint_approval_no(); });
    game._game_popup_hint_warning = &popup(window, "PopupHintWarning", "No hint now",
                                           "Hints are not available at the moment. Try again later.", "OK",
                                           [&game] { game.button_game_hint_warning_ok(); }, "", nullptr);
    game._game_popup_confirm_tile_remove =
        &popup(window, "PopupConfirmTileRemove", "Remove the tile?", "The tile goes back to the drawer.", "Remove",
               [&game] { game.button_game_drawer_remove_yes(); }, "Keep",
               [&game] { game.button_game_drawer_remove_no(); });
}

void build_before_ads_window(engine::SceneObject& window, UIControllerBeforeAds& before_ads) {
    // The break covers the whole screen and takes every touch until the episode ends.
    layout::backdrop(window, "Backdrop", Color{0.05f, 0.06f, 0.11f, 1.0f});
    layout::label(window, "Title", {60, 520, 960, 120}, "Commercial break", 84, Color::white());
    layout::label(window, "Message", {60, 660, 960, 80}, "Your hint is on its way", 48, layout::caption_color,
                  layout::font_regular());
    engine::SceneObject& count_down =
        layout::panel(window, "CountDown", {340, 840, 400, 400}, Color{0.13f, 0.58f, 0.52f, 1.0f}, false).object();
    before_ads._before_ads_count_down_text =
        &layout::label(count_down, "Seconds", {0, 0, 400, 400}, "5", 220, Color::white());
    before_ads._before_ads_count_down_object = &count_down;
    count_down.set_active(false);
}

void build_big_message(engine::SceneObject& canvas, AnimationHub& animation_hub) {
    // In the band between the board and the hint and next buttons, above every window: the board,
    // with the equation just solved, stays in full view. The camera fit keeps every board of the
    // packs above the band (its lowest edge comes to about y 1395).
    const Box band{0, 1405, canvas_width, 210};
    engine::SceneObject& message = layout::panel(canvas, "BigMessage", band, Color{0.0f, 0.0f, 0.0f, 0.45f}, false).object();
    engine::SceneObject& praise = layout::element(message, "Praise", {40, 5, canvas_width - 80, band.height - 10});
    engine::Text& text = praise.add_component<engine::Text>();
    engine::TextStyle style;
    style.font = layout::font_display();
    style.size = 128;  // the largest; the hub shrinks a long praise until it fits the box
    style.alignment = engine::TextAnchor::middle_center;
    style.wrap = true;
    text.set_style(style);
    text.set_rich_text(false);
    praise.add_component<engine::TextCharacterTweener>().set_text(&text);
    message.set_active(false);
    animation_hub._big_message = &message;
}

WindowsScene build_windows_scene(engine::Scene& scene, UIRegistry& components, AnimationHub& animation_hub) {
    WindowsScene built;
    engine::SceneObject& canvas = scene.create_object("Canvas");
    canvas.add_component<engine::Canvas>();
    engine::rect_of(canvas);
    built.canvas = &canvas;

    UIController& ui = canvas.add_component<UIController>();
    ui._components = &components;
    built.ui_controller = &ui;

    // Sibling order is drawing order: the menu background first, the blocker last.
    ui._window_main_background = &window_object(canvas, "WindowMainBackground");
    ui._main_background_animator = &ui._window_main_background->add_component<BackgroundAnimator>();
    ui._window_main = &window_object(canvas, "WindowMain");
    engine::Text& warning = layout::label(*ui._window_main, "ConnectionWarning", {60, 1760, 960, 80},
                                          "No connection", 40, layout::caption_color, layout::font_regular());
    warning.object().set_active(false);
    ui._connection_warning = &warning.object();
    built.ui_control_main = &build_main_window(*ui._window_main, components);
    ui._window_levels = &window_object(canvas, "WindowLevels");
    build_levels_window(*ui._window_levels, components);
    ui._window_configurations = &window_object(canvas, "WindowConfigurations");
    ui._window_achievements = &window_object(canvas, "WindowAchievements");
    built.ui_control_achievements = &build_achievements_window(*ui._window_achievements, components);
    ui._window_level_end_success = &window_object(canvas, "WindowLevelEndSuccess");
    ui._window_level_end_failure = &window_object(canvas, "WindowLevelEndFailure");

    ui._window_game = &window_object(canvas, "WindowGame");
    UIControllerGame& game = ui._window_game->add_component<UIControllerGame>();
    build_game_window(*ui._window_game, game, components);
    built.ui_controller_game = &game;

    // Help opens over whichever window asked for it.
    UIControllerHelp& help =
        components._ui_controller_help ? *components._ui_controller_help : canvas.add_component<UIControllerHelp>();
    UIControllerDebugPanel& debug_panel = canvas.add_component<UIControllerDebugPanel>();
    build_help_window(canvas, help, debug_panel, components);
    game._game_help->on_click.add_listener([&help] { help.from_ui_show_help_window(); });
    components._ui_controller_help = &help;

    ui._window_before_ads = &window_object(canvas, "WindowBeforeAds");
    // On the canvas, not the window, so its count-down routine is owned by an object that stays.
    UIControllerBeforeAds& before_ads = canvas.add_component<UIControllerBeforeAds>();
    before_ads._components = &components;
    build_before_ads_window(*ui._window_before_ads, before_ads);
    built.ui_controller_before_ads = &before_ads;

    build_big_message(canvas, animation_hub);

    engine::SceneObject& blocker = layout::fill(canvas, "RaycastBlockerForAds");
    blocker.add_component<engine::RaycastBlocker>();
    blocker.set_active(false);
    ui._raycast_blocker_for_ads = &blocker;

    components._ui_controller = &ui;
    components._ui_controller_game = &game;
    components._ui_controller_before_ads = &before_ads;
    return built;
}
