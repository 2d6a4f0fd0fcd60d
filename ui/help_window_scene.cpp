/*
 * Builds the help window as a tree of widgets and gives the two controllers the pointers they
 * later work with. The tile pictures and texts are fixed at build time; after that the buttons act
 * through lambdas that hold references to the controllers and the registry, so all three must
 * outlive the window. The window and the debug panel inside it both start inactive, and showing
 * them is left to code that holds the stored pointers.
 */
#include "ui/help_window_scene.hpp"

#include <string>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/texture.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "ui/gameplay_requests.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/ui_controller_debug_panel.hpp"
#include "ui/ui_controller_help.hpp"
#include "ui/ui_registry.hpp"

namespace {
using engine::Color;
using layout::Box;

const Color dim_color{0.0f, 0.0f, 0.0f, 0.7f};
const Color panel_color{0.12f, 0.15f, 0.24f, 1.0f};
const Color ok_color{0.13f, 0.58f, 0.52f, 1.0f};
const Color tile_text_color{0.23f, 0.17f, 0.12f, 1.0f};
const Color true_color{0.55f, 0.9f, 0.55f, 1.0f};

constexpr float tile = 104.0f, tile_gap = 12.0f;

// The board's own tile picture, so the help shows the tiles the player touches.
engine::SpriteRef tile_sprite() {
    // The lambda runs on the first call only, so all tiles share one sprite. A failed load is kept
    // as null too and is not tried again.
    static const engine::SpriteRef sprite = [] {
        engine::TextureRef texture = engine::load_texture("pictures/board/tile_full.png");
        return texture ? engine::Sprite::from_texture(texture, 128.0f) : nullptr;
    }();
    return sprite;
}

// A row of tiles centred in the panel's width; "" is the empty cell, and `touched` (-1: none) gets
// a pointer under it.
void tile_row(engine::SceneObject& parent, const std::string& name, float y, float panel_width,
              const std::vector<std::string>& cells, int touched = -1) {
    // The last tile has no gap after it, hence the subtraction: four cells take 4 × 116 - 12 =
    // 452, so in a panel 960 wide the row starts at x = 254.
    const float width = static_cast<float>(cells.size()) * (tile + tile_gap) - tile_gap;
    float x = (panel_width - width) * 0.5f;
    engine::SceneObject& row = layout::element(parent, name, {0, y, panel_width, tile});
    // x moves on in the loop header, so the continue for an empty cell still leaves that cell's
    // place in the row.
    for (size_t i = 0; i < cells.size(); ++i, x += tile + tile_gap) {
        const Box box{x, 0, tile, tile};
        if (cells[i].empty()) {
            layout::panel(row, "Empty", box, Color{0.0f, 0.0f, 0.0f, 0.35f}, false);
            continue;
        }
        engine::Image& body = layout::panel(row, "Tile", box, Color::white(), false);
        body.set_sprite(tile_sprite());
        layout::label(body.object(), "Value", {0, 0, tile, tile}, cells[i], 60, tile_text_color);
        // The signed comparison lets -1 match no index. The label reaches 40 past the tile on both
        // sides, which keeps its centred text under the tile, and it hangs below the row's own
        // box.
        if (static_cast<int>(i) == touched)
            layout::label(row, "Touch", {x - 40, tile + 4, tile + 80, 56}, "\xE2\x96\xB2 touch", 34, layout::accent_color);
    }
}

engine::Text& line(engine::SceneObject& parent, const std::string& name, Box box, const std::string& text) {
    engine::Text& body = layout::label(parent, name, box, text, 42, Color::white(), layout::font_regular());
    body.set_wrap(true);
    return body;
}

}  // namespace

engine::SceneObject& build_help_window(engine::SceneObject& canvas, UIControllerHelp& help,
                                       UIControllerDebugPanel& debug_panel, UIRegistry& components) {
    help._components = &components;
    debug_panel._components = &components;
    engine::SceneObject& window = layout::backdrop(canvas, "WindowHelp", dim_color).object();
    help._help_window = &window;

    const float w = 960;
    engine::SceneObject& panel = layout::panel(window, "HelpPanel", {60, 150, w, 1620}, panel_color, true).object();
    layout::label(panel, "Title", {40, 40, w - 80, 100}, "How to play", 72, Color::white());

    line(panel, "Slide", {60, 170, w - 120, 170},
         "Touch a tile in line with the empty cell: it slides one cell towards it, and so do the tiles in between.");
    tile_row(panel, "SlideBefore", 360, w, {"2", "+", "3", ""}, 0);
    layout::label(panel, "Arrow", {0, 530, w, 60}, "\xE2\x96\xBC", 44, layout::caption_color);  // ▼
    // The same cells after touching the 2: the whole run of three has moved one place right, and
    // the gap is where the 2 was.
    tile_row(panel, "SlideAfter", 600, w, {"", "2", "+", "3"});

    line(panel, "Win", {60, 750, w - 120, 120},
         "The board is solved when every row with numbers reads as a true equation:");
    // Neighbouring digit tiles read as one number, so 1 and 2 make the 12 of the line below.
    tile_row(panel, "Equation", 890, w, {"1", "2", "/", "3", "=", "4"});
    layout::label(panel, "True", {0, 1000, w, 60}, "12 / 3 = 4  \xE2\x9C\x93", 44, true_color);  // ✓
    line(panel, "Frames", {60, 1080, w - 120, 110}, "A yellow frame marks a tile whose row is not true yet.");
    line(panel, "Help", {60, 1225, w - 120, 170},
         "Stuck? Hint helps, Restart shuffles the level again, and the difficulty on the main menu sets how mixed up a board starts.");

    layout::button(panel, "Ok", {w * 0.5f - 200, 1430, 400, 150}, "OK", ok_color, [&help] { help.ui_button_help_ok(); });
    // Small and out of the way: the developers' panel.
    layout::button(panel, "DebugToggle", {w - 136, 1500, 96, 96}, "\xC2\xB7\xC2\xB7\xC2\xB7", panel_color,
                   [&debug_panel] { debug_panel.button_toggle_debug_panel(); }, 40);

    // As a child of the window it is hidden along with it. It ends at y = 140, just above the help
    // panel's top at 150.
    engine::SceneObject& debug = layout::panel(window, "DebugPanel", {60, 20, w, 120}, Color{0.3f, 0.08f, 0.08f, 0.95f}, true).object();
    // The game flow is looked up at each click, so it may be registered after this window is
    // built; while there is none, the click does nothing.
    layout::button(debug, "TestShuffling", {20, 12, 440, 96}, "Test shuffling", layout::button_color, [&components] {
        if (GameplayRequests* flow = components.gameplay_requests()) flow->debug_from_ui_test_shuffling();
    }, 40);
    layout::button(debug, "NetworkInterfaces", {500, 12, 440, 96}, "Network info", layout::button_color, [&components] {
        if (GameplayRequests* flow = components.gameplay_requests()) flow->ShowNetworkInterfaces();
    }, 40);
    debug.set_active(false);
    debug_panel._window_debug_panel = &debug;

    window.set_active(false);
    return window;
}
