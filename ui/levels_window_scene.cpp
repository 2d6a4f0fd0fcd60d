#include "ui/levels_window_scene.hpp"

#include <string>

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_selectable.hpp"
#include "save/game_mode.hpp"
#include "ui/item_element_in_pool.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/ui_control_levels.hpp"
#include "ui/ui_pooled_grid_controller.hpp"
#include "ui/ui_registry.hpp"

namespace {
using engine::Color;
using layout::Box;

constexpr float canvas_width = 1080.0f;
// The grid: four cells to a row fill the inner width exactly (4 × 220 + 3 × 24 + 2 × 24 = 1000).
const Box grid_box{40, 420, 1000, 1280};
constexpr float cell_width = 220, cell_height = 240, cell_gap = 24;
constexpr int cells_per_row = 4;
// The cells of the five rows in view and one more, and spacers enough for a pack of fifty; the
// pools grow when a list needs more.
constexpr int cell_pool_capacity = 24;
constexpr int spacer_pool_capacity = 48;
const char* const tab_captions[] = {"One", "Two", "Three", "Four", "Five"};

Color mixed(Color c, Color with, float t) {
    Color m = Color::lerp_unclamped(c, with, t);
    m.a = c.a;
    return m;
}

// The tab's look, which its pack's cells take too: the pack colour, lighter under the pointer,
// darker while pressed. Selected looks like normal: the tab's mark shows the pack in view, and a
// cell a drag began on must not stay lit.
engine::ColorBlock pack_color_block(Color pack) {
    engine::ColorBlock block;
    block.normal_color = pack;
    block.highlighted_color = mixed(pack, Color::white(), 0.18f);
    block.pressed_color = mixed(pack, Color{0, 0, 0}, 0.25f);
    block.selected_color = pack;
    block.disabled_color = Color{0.45f, 0.45f, 0.48f, 0.5f};
    return block;
}

// Four cells to a row, as far from each other as from the edges.
void lay_out_cells(engine::SceneObject& content) {
    auto& grid = content.add_component<engine::GridLayoutGroup>();
    grid.cell_size = {cell_width, cell_height};
    grid.spacing = {cell_gap, cell_gap};
    const int pad = static_cast<int>(cell_gap);
    grid.padding = {pad, pad, pad, pad};
    grid.constraint = engine::GridConstraint::fixed_column_count;
    grid.constraint_count = cells_per_row;
}

struct CellParts {
    engine::SceneObject* cell = nullptr;
    engine::Button* button = nullptr;
    engine::Text* number = nullptr;
    engine::Text* won = nullptr;
    engine::Text* played = nullptr;
};

// A level cell template: a big level number over a band with the victories and attempts.
CellParts build_cell(engine::Scene& scene, std::string name) {
    CellParts parts;
    engine::SceneObject& cell = scene.create_template(std::move(name));
    parts.cell = &cell;
    engine::rect_of(cell).place({0, 1}, {0, 1}, {0, 0}, {cell_width, cell_height});
    engine::Image& image = cell.add_component<engine::Image>();
    parts.button = &cell.add_component<engine::Button>();
    parts.button->set_target_graphic(&image);
    parts.number = &layout::label(cell, "LevelNumber", {0, 16, cell_width, 124}, "0", 100, Color::white());
    const float band_y = 150, half = cell_width / 2;
    layout::panel(cell, "Counters", {0, band_y, cell_width, cell_height - band_y}, Color{0, 0, 0, 0.24f}, false);
    layout::label(cell, "WonCaption", {0, band_y + 4, half, 34}, "won", 28, Color{1, 1, 1, 0.8f}, layout::font_regular());
    layout::label(cell, "PlayedCaption", {half, band_y + 4, half, 34}, "played", 28, Color{1, 1, 1, 0.8f},
                  layout::font_regular());
    parts.won = &layout::label(cell, "SuccessesCounter", {0, band_y + 36, half, 50}, "0", 44, Color::white());
    parts.played = &layout::label(cell, "FailuresCounter", {half, band_y + 36, half, 50}, "0", 44, Color::white());
    return parts;
}

ItemElementInPool& build_cell_template(engine::Scene& scene) {
    const CellParts parts = build_cell(scene, "LevelCell");
    ItemElementInPool& element = parts.cell->add_component<ItemElementInPool>();
    element._button = parts.button;
    element._tmp_level_index = parts.number;
    element._tmp_levels_won = parts.won;
    element._tmp_levels_played = parts.played;
    return element;
}

// The list without pooling, held beside the grid and never shown: an inactive content laid out as
// the grid is, and its three cells, told apart by a strip along the top (a won level, the level to
// play next) or a veil over a level not open yet.
void build_list_without_pooling(engine::SceneObject& window, UIControlLevels& levels) {
    engine::Scene& scene = window.scene();
    engine::SceneObject& content = layout::element(window, "LevelsContent", grid_box);
    content.set_active(false);
    lay_out_cells(content);
    levels._levels_content = &content;

    const Box strip{0, 0, cell_width, 12};
    CellParts won = build_cell(scene, "LevelCellWon");
    layout::panel(*won.cell, "WonMark", strip, layout::accent_color, false);
    levels._level_won_template = won.cell;
    CellParts open = build_cell(scene, "LevelCellOpen");
    layout::panel(*open.cell, "OpenMark", strip, Color::white(), false);
    levels._level_open_template = open.cell;
    CellParts not_open = build_cell(scene, "LevelCellNotOpen");
    layout::panel(*not_open.cell, "Veil", {0, 0, cell_width, cell_height}, Color{0, 0, 0, 0.5f}, false);
    not_open.button->set_interactable(false);
    levels._level_not_open_template = not_open.cell;
}

void build_tabs(engine::SceneObject& window, UIControlLevels& levels) {
    const float tab_width = 184, tab_gap = 20, tab_y = 250, tab_height = 130;
    for (int mode = 0; mode < game_modes_amount; ++mode) {
        const auto m = static_cast<size_t>(mode);
        const float x = 40 + static_cast<float>(mode) * (tab_width + tab_gap);
        engine::Button& tab = layout::button(window, std::string("Tab") + tab_captions[m], {x, tab_y, tab_width, tab_height},
                                             tab_captions[m], Color::white(), nullptr, 48);
        tab.set_colors(pack_color_block(layout::pack_colors[m]));
        tab.on_click.add_listener_bound(mode, [&levels](int bound) { levels.button_levels_game_mode_change(bound); });
        levels._buttons_for_game_modes[m] = &tab;
        engine::SceneObject& mark =
            layout::panel(window, std::string("Mark") + tab_captions[m], {x + 12, tab_y + tab_height + 10, tab_width - 24, 12},
                          Color::white(), false)
                .object();
        mark.set_active(false);
        levels._marks_for_game_modes[m] = &mark;
    }
}

}  // namespace

UIPooledGridController& build_levels_grid(engine::SceneObject& parent) {
    // The viewport's backdrop takes the drags and the wheel between the cells.
    engine::SceneObject& view_object = layout::panel(parent, "LevelsGrid", grid_box, layout::bar_color, true).object();
    engine::ScrollView& view = view_object.add_component<engine::ScrollView>();
    view.set_vertical(true);
    view.set_horizontal(false);
    view.inertia = true;
    view.wheel_smooth_time = 0.06f;
    view.scroll_sensitivity = 132;  // half a row per wheel step
    view.set_viewport(&engine::rect_of(view_object));
    engine::SceneObject& content = parent.scene().create_object("Content", &view_object);
    view.set_content(&engine::rect_of(content));
    lay_out_cells(content);

    auto& controller = view_object.add_component<UIPooledGridController>();
    controller.Template = &build_cell_template(parent.scene());
    controller.ElementsPoolCapacity = cell_pool_capacity;
    controller.SpaceElementsPoolCapacity = spacer_pool_capacity;
    return controller;
}

UIControlLevels& build_levels_window(engine::SceneObject& window, UIRegistry& components) {
    UIControlLevels& levels = window.add_component<UIControlLevels>();
    levels._components = &components;

    layout::panel(window, "Header", {0, 0, canvas_width, 220}, layout::bar_color, false);
    layout::label(window, "Title", {60, 40, 960, 150}, "Levels", 110, Color::white());
    build_tabs(window, levels);
    levels._ui_pooled_grid_controller = &build_levels_grid(window);
    build_list_without_pooling(window, levels);
    layout::button(window, "Back", {290, 1740, 500, 140}, "Back", layout::button_color, [&levels] { levels.button_levels_back(); },
                   56);

    components._ui_control_levels = &levels;
    return levels;
}
