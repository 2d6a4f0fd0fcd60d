/*
 * Sets up a live TilesAppearance in an engine scene with theme entries built in code, so a test
 * can trace what a tile shows back to one entry. SetUp connects the component's collaborators,
 * fills its lists and starts the scene last. A test then calls make_tile, which hands the
 * component to a new tile, and compares the tile's material, mesh or label with the entries.
 * Registry, saved data and level counts are fixture members passed by address, so each test has
 * its own set.
 */
#pragma once
// The tile looks over small hand-made theme lists (each entry sets one thing, so a test reads what
// wins), live tile components made by hand, blank saved data and a counted interface click.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/tile_control.hpp"
#include "engine/log.hpp"
#include "engine/mesh.hpp"
#include "engine/post_processing.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/text_renderer.hpp"
#include "model/tile_state.hpp"
#include "presentation/presentation_registry.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace looks_test {

// Answers null to the three overridden lookups. The saved data is the one collaborator SetUp
// places in it.
class Registry : public PresentationRegistry {
public:
    LevelFlow* level_flow() const override { return nullptr; }
    TileLooks* board_tile_looks() const override { return nullptr; }
    LevelMoveCounter* board_move_counter() const override { return nullptr; }
};

// Gives the same count for each game mode, so blank saved data needs no real levels.
class LevelCounts : public LevelAmountSource {
public:
    uint32_t level_get_amount(GameMode) const override { return 3; }
};

// Each call makes a new material, so two bodies of equal colour still differ by pointer. Tests use
// this to tell a shared material from a copy.
inline engine::MaterialRef colour_material(engine::Color c) {
    auto m = std::make_shared<engine::Material>(engine::Shader{"smooth_with_textures"});
    m->set_color("ColorBase", c);
    return m;
}

// The callback runs once, before the return, so the lambdas below may capture loop variables by
// reference. Fields it leaves alone keep their defaults.
inline ThemeAppearanceRef look_with(const std::function<void(ThemeAppearance&)>& fill) {
    auto look = std::make_shared<ThemeAppearance>();
    fill(*look);
    return look;
}

// The colours stay distinguishable even after fill_lists raises the red: tile colour entry 7 has
// red 0.2 + 0.7 = 0.9 like the shape colour, but its green is 0.3 against 0.1.
inline const engine::Color shape_regular{0.9f, 0.1f, 0.1f}, tile_regular{0.2f, 0.3f, 0.4f}, tile_border{0.4f, 0.3f, 0.2f};

class LooksFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        looks = &scene.create_object("TilesAppearance").add_component<TilesAppearance>();
        looks->_post_processing = &looks->object().add_component<engine::PostProcessingVolume>();
        registry._persistent_data_controller = &saved;
        looks->_components = &registry;
        looks->_callback_buttons_common_start = [this] { ++clicks; };
        saved._levels_manager = &counts;
        saved.blank_initialization();
        // Starts from a clear flag, so a test can read a later true as a recorded change.
        saved._persistent_data->_is_dirty = false;
        fill_lists();
        // Comes after the pointers and lists are in place, because tests read current_index
        // straight after SetUp without calling init themselves.
        scene.start();
    }

    // Every list at its minimum length. Shapes: entry 0 sets meshes only, entry 1 also materials.
    // Tile colours, text colours, fonts: entry i differs by i. Surfaces: entry 0 plain, the others
    // a 3 x 2 atlas. Dice entries: bloom i / 10.
    void fill_lists() {
        // One mesh set serves every shape entry, so switching shapes changes only whether
        // materials are set.
        auto meshes = std::make_shared<ThemeTileMeshes>(
            ThemeTileMeshes{engine::Mesh::tile(engine::TileShape::full), engine::Mesh::tile(engine::TileShape::half),
                            engine::Mesh::tile(engine::TileShape::quarter)});
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::tile_shape); ++i)
            looks->_theme_tile_shape_list.push_back(look_with([&](ThemeAppearance& l) {
                l._tile_meshes = meshes, l._tile_meshes_is_set = true;
                if (i == 1) {
                    l._tile_materials = std::make_shared<ThemeTileColors>(
                        ThemeTileColors{colour_material(shape_regular), colour_material(shape_regular)});
                    l._tile_materials_is_set = true;
                }
            }));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::tile_color); ++i)
            looks->_theme_tile_color_list.push_back(look_with([&](ThemeAppearance& l) {
                const float k = static_cast<float>(i) / 10.0f;
                l._tile_materials = std::make_shared<ThemeTileColors>(
                    ThemeTileColors{colour_material({tile_regular.r + k, tile_regular.g, tile_regular.b}),
                                    colour_material({tile_border.r + k, tile_border.g, tile_border.b})});
                l._tile_materials_is_set = true;
            }));
        // A single entry that sets nothing: choosing index 0 still counts as a choice, but there
        // is no second option to switch to.
        looks->_theme_dice_shape_list.push_back(look_with([](ThemeAppearance&) {}));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::dice_dots_color); ++i)
            looks->_theme_dice_dots_color_list.push_back(look_with([&](ThemeAppearance& l) {
                l._dice_dots_color = std::make_shared<MaterialAndBloom>(MaterialAndBloom{nullptr, static_cast<float>(i) / 10.0f});
                l._dice_dots_color_is_set = true;
            }));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::dice_color); ++i)
            looks->_theme_dice_color_list.push_back(look_with([&](ThemeAppearance& l) {
                l._dice_color = std::make_shared<MaterialAndBloom>(MaterialAndBloom{nullptr, static_cast<float>(i) / 10.0f});
                l._dice_color_is_set = true;
            }));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::text_color); ++i)
            looks->_theme_text_color_list.push_back(look_with([&](ThemeAppearance& l) {
                l._text_color = std::make_shared<ColorOrNull>(ColorOrNull{{static_cast<float>(i) / 10.0f, 0, 0, 1}});
                l._text_color_is_set = true;
            }));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::font); ++i) {
            // Pushed before the look is built, so fonts.back() is this entry's font and fonts[i]
            // stays the same object as list entry i.
            fonts.push_back(std::make_shared<engine::Font>(engine::Font{"font " + std::to_string(i), {}}));
            looks->_theme_font_list.push_back(look_with([&](ThemeAppearance& l) {
                l._text_font = fonts.back(), l._text_font_is_set = true;
            }));
        }
        looks->_theme_group_style_list.emplace_back();
        atlas = engine::Sprite::from_texture(engine::tile_shape_texture(engine::TileShape::full));
        for (size_t i = 0; i < TilesAppearance::list_minimum_length(List::surface); ++i)
            looks->_theme_surface_list.push_back(look_with([&](ThemeAppearance& l) {
                if (i == 0) return;
                l._texture = std::make_shared<ThemeTexture>(ThemeTexture{atlas, {3, 2}, {1, 1, 1, 0.5f}});
                l._texture_is_set = true;
            }));
        // These sizes decide which indexes are valid: only 0 for faces, 0 and 1 for tile
        // materials.
        looks->_identifiers_appearance_list.resize(1);
        looks->_tile_materials_list.resize(2);
        // Made from a different shape than the atlas, so comparing textures tells the mark from a
        // surface.
        mark = engine::Sprite::from_texture(engine::tile_shape_texture(engine::TileShape::quarter));
        looks->_sprite_immovable = {mark};
    }

    // A tile or frame piece as the board makes it: body, text, a state and its row identifier.
    TileControl& make_tile(const std::string& cell, int32_t row_identifier, TileMeshType mesh_type = TileMeshType::Full) {
        // The component pointers are filled in before init, because tests read the composed look
        // as soon as this method returns. The scene owns the object.
        engine::SceneObject& object = scene.create_object("Tile");
        TileControl& tile = object.add_component<TileControl>();
        tile._tile_game_object = &object;
        tile._mesh_filter = &object.add_component<engine::MeshFilter>();
        tile._mesh_renderer = &object.add_component<engine::MeshRenderer>();
        // No theme or row colour used here is white, so a body that stays white shows that no look
        // reached it.
        tile._mesh_renderer->set_material(colour_material(engine::Color::white()));
        tile._text_label = &object.add_component<engine::TextRenderer>();
        tile.init(nullptr, std::make_shared<model::TileState>(cell, model::Position{0, 0}), looks,
                  TileLookIdentifier(row_identifier), nullptr, mesh_type);
        return tile;
    }
    // A material without ColorBase reads as clear, so a missing property fails the colour
    // comparison.
    static engine::Color body_colour(const TileControl& tile) {
        return tile._mesh_renderer->material()->get_color("ColorBase", engine::Color::clear());
    }

    using List = TilesAppearance::ThemeList;
    engine::Scene scene;
    Registry registry;
    LevelCounts counts;
    PersistentDataController saved;
    TilesAppearance* looks = nullptr;
    std::vector<engine::FontRef> fonts;
    engine::SpriteRef atlas, mark;
    int clicks = 0;
};

}  // namespace looks_test
