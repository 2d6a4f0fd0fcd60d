#pragma once
// Tile themes and per-tile looks. The component owns the nine theme lists the player chooses from
// (tile shape, tile colour, dice shape, dice dots colour, text colour, font, group style, surface,
// dice colour) plus the faces and tile-materials lists, each entry with a display name for the
// settings window. Per board it makes one colour per solution row (identifiers_init) and keeps a
// registry of the live tiles by row; whenever a tile registers or a choice changes it composes the
// tile's look (shape, then the row's colour or the tile colour, then text colour, font, surface)
// and hands it to the tile. The dice choices set the bloom of the post-processing volume.
//
// Saved and chosen indexes are checked against their lists. A saved one that does not fit (a
// damaged save file or cloud copy, or a themes file that did not load) falls back to the list's
// default for this run and is logged once; the saved choice stays as it is, so the player's looks
// come back once the list is whole again. Only the player's own choices are recorded.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_links.hpp"
#include "board/tile_looks.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/material.hpp"
#include "engine/random.hpp"
#include "save/tile_looks_defaults.hpp"

class PresentationRegistry;
class TileControl;

namespace engine {
class Dropdown;
class PostProcessingVolume;
}  // namespace engine

class TilesAppearance : public engine::Component, public TileLooks {
public:
    using TileMeshType = ::TileMeshType;
    using DiceMeshType = ::DiceMeshType;
    using TileFaceType = ::TileFaceType;
    using DiceMaterialsIndexes = ::DiceMaterialsIndexes;
    using ThemeAppearance = ::ThemeAppearance;
    using ThemeTileMeshes = ::ThemeTileMeshes;
    using ThemeDiceMeshes = ::ThemeDiceMeshes;
    using ThemeTileColors = ::ThemeTileColors;
    using MaterialAndBloom = ::MaterialAndBloom;
    using ColorOrNull = ::ColorOrNull;
    using ThemeTexture = ::ThemeTexture;
    using ThemeDiceMaterials = ::ThemeDiceMaterials;
    using TileLookIdentifier = ::TileLookIdentifier;
    using TileAppearance = ::TileAppearance;
    using TileTheme = ::TileTheme;

    struct GroupAppearance {
        std::vector<ThemeAppearanceRef> _group;  // one per working identifier
    };
    struct ThemeGroupStyle {
        std::vector<engine::SpriteRef> _picture;
        std::vector<std::string> _text;
        bool _is_use_picture = false;
        bool _is_use_text = false;
    };
    struct ThemeAppearanceSettings {
        bool _is_using_dice = false;
        bool _can_use_text = false;
        bool _can_use_groups = false;
    };
    struct IdentifierData {
        ThemeTexture _identifier_material;
        std::pair<int32_t, int32_t> _material_part_in_use{0, 0};
        engine::Color _color_primary, _color_shade, _color_highlight;
    };
    struct TileMaterial {
        engine::MaterialRef _movable;
        engine::MaterialRef _immovable;
    };
    // One entry of the faces or tile-materials list, indexed by working identifier.
    struct IdentifierAppearances {
        std::vector<TileMaterial> _materials;
        std::vector<engine::SpriteRef> _images;
        std::vector<engine::Color> _face_colors;
        std::vector<engine::Color> _text_colors;
        std::vector<std::string> _text;
        bool _has_material = false;
        bool _has_image = false;
        bool _has_face_color = false;
        bool _has_text_color = false;
        bool _has_text = false;
    };
    struct TilesTheme {
        engine::MaterialRef _tile_material_accent, _tile_material_blank, _tile_material_border,
            _tile_material_immovable, _tile_material_regular;
        engine::Color _tile_text_color;
    };

    // The lists a settings window offers, in the order of the saved choices.
    enum class ThemeList : int32_t {
        tile_shape,
        tile_color,
        dice_shape,
        dice_dots_color,
        text_color,
        font,
        group_style,
        surface,
        dice_color,
        faces,
        tile_materials,
    };
    static constexpr size_t theme_lists_amount = 11;
    // Each list's minimum length: long enough for its default index.
    static size_t list_minimum_length(ThemeList list);
    // "tile shapes", "fonts", ... for logs and content errors.
    static const char* list_name(ThemeList list);
    // The list named as the enumeration does ("tile_shape", "surface", ...).
    static std::optional<ThemeList> list_by_key(std::string_view key);

    static constexpr int32_t _identifier_invalid = -1;
    static constexpr int32_t _material_index_plain = 0;
    static constexpr TileFaceType _tile_face_type = TileFaceType::only_text;
    static constexpr uint32_t _theme_tile_shape_default_index_in_list = TileLooksDefaults::_theme_tile_shape_default_index_in_list;
    static constexpr uint32_t _theme_tile_color_default_index_in_list = TileLooksDefaults::_theme_tile_color_default_index_in_list;
    static constexpr uint32_t _theme_dice_shape_default_index_in_list = TileLooksDefaults::_theme_dice_shape_default_index_in_list;
    static constexpr uint32_t _theme_dice_dots_color_default_index_in_list = TileLooksDefaults::_theme_dice_dots_color_default_index_in_list;
    static constexpr uint32_t _theme_text_color_default_index_in_list = TileLooksDefaults::_theme_text_color_default_index_in_list;
    static constexpr uint32_t _theme_font_default_index_in_list = TileLooksDefaults::_theme_font_default_index_in_list;
    static constexpr uint32_t _theme_group_style_default_index_in_list = TileLooksDefaults::_theme_group_style_default_index_in_list;
    static constexpr uint32_t _theme_surface_default_index_in_list = TileLooksDefaults::_theme_surface_default_index_in_list;
    static constexpr uint32_t _theme_dice_color_default_index_in_list = TileLooksDefaults::_theme_dice_color_default_index_in_list;

    // Fields (the lists are authored content, filled by the scene).
    PresentationRegistry* _components = nullptr;
    std::vector<IdentifierAppearances> _identifiers_appearance_list;
    IdentifierAppearances _current_identifiers_appearance;
    std::vector<IdentifierAppearances> _tile_materials_list;
    IdentifierAppearances _current_tile_material_appearance;
    std::vector<IdentifierAppearances> _dice_list;
    int32_t _current_die_index = 0;
    std::vector<ThemeTileMeshes> _tile_meshes_list;
    int32_t _tile_meshes_current_selected = 3;
    std::vector<ThemeAppearanceRef> _theme_tile_shape_list;
    uint32_t _theme_tile_shape_current_index_in_list = _theme_tile_shape_default_index_in_list;
    engine::Dropdown* _theme_tile_shape_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_tile_color_list;
    uint32_t _theme_tile_color_current_index_in_list = _theme_tile_color_default_index_in_list;
    engine::Dropdown* _theme_tile_color_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_dice_shape_list;
    uint32_t _theme_dice_shape_current_index_in_list = _theme_dice_shape_default_index_in_list;
    engine::Dropdown* _theme_dice_shape_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_dice_dots_color_list;
    uint32_t _theme_dice_dots_color_current_index_in_list = _theme_dice_dots_color_default_index_in_list;
    engine::Dropdown* _theme_dice_dots_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_text_color_list;
    uint32_t _theme_text_color_current_index_in_list = _theme_text_color_default_index_in_list;
    engine::Dropdown* _theme_text_color_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_font_list;
    uint32_t _theme_font_current_index_in_list = _theme_font_default_index_in_list;
    engine::Dropdown* _theme_font_dropdown = nullptr;
    std::vector<GroupAppearance> _theme_group_style_list;
    uint32_t _theme_group_style_current_index_in_list = _theme_group_style_default_index_in_list;
    engine::Dropdown* _theme_group_style_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_surface_list;
    uint32_t _theme_surface_current_index_in_list = _theme_surface_default_index_in_list;
    engine::Dropdown* _theme_surface_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_dice_color_list;
    uint32_t _theme_dice_color_current_index_in_list = _theme_dice_color_default_index_in_list;
    engine::Dropdown* _theme_dice_color_dropdown = nullptr;
    std::vector<ThemeAppearanceRef> _theme_current_identifiers_look_list;
    ThemeAppearanceSettings _theme_appearance_settings;
    engine::Shader _shader_smooth_with_textures{"smooth_with_textures"};
    engine::Shader _shader_toon_with_textures{"toon_with_textures"};
    std::vector<engine::SpriteRef> _sprite_immovable;  // the first is the immovable mark
    engine::PostProcessingVolume* _post_processing = nullptr;
    // Checked references: a tile destroyed behind the registry's back is skipped, not dereferenced.
    std::map<int32_t, std::vector<engine::Handle<TileControl>>> _tile_map_identifiers_to_tile_controls;
    int32_t _identifiers_amount = 0;
    std::vector<int32_t> _identifiers_list;
    std::map<int32_t, int32_t> _map_original_identifiers_to_working_identifiers;
    std::vector<engine::Handle<TileControl>> _tiles_control_without_identifiers;
    bool _is_using_identifiers_appearance = false;
    int32_t tmp_counter = 18;
    int32_t _material_index_current = 0;
    std::vector<IdentifierData> _identifier_data_list;
    int32_t _hue_precision_decimal_places = 4;
    engine::Color _color_white_transparent{1, 1, 1, 0};
    // The interface click (the window manager's), connected by the scene.
    std::function<void()> _callback_buttons_common_start;
    // Display names of every list's entries, in list order, indexed by ThemeList.
    std::array<std::vector<std::string>, theme_lists_amount> _option_names;

    // What a settings window offers and shows.
    const std::vector<std::string>& option_names(ThemeList list) const {
        return _option_names[static_cast<size_t>(list)];
    }
    size_t list_length(ThemeList list) const;
    uint32_t current_index(ThemeList list) const;

    // Start-up: the nine saved choices, each shown in its drop-down and applied.
    void init();

    // Themes and looks.
    static TileFaceType get_tile_face_type() { return _tile_face_type; }
    ThemeTileMeshes get_current_tile_meshes() const;
    engine::MeshRef get_current_tile_mesh_by_type(TileMeshType mesh_type) const;
    static engine::MeshRef get_current_tile_mesh_by_type(const ThemeTileMeshes& tile_meshes, TileMeshType mesh_type);
    static engine::MeshRef get_current_dice_mesh_by_type(const ThemeDiceMeshes& dice_meshes, DiceMeshType mesh_type);

    // Per-row looks of a board: n rows, the level's seed.
    void identifiers_init(int32_t identifiers_amount, int32_t seed) override;
    bool identifier_is_valid(int32_t identifier_id) const { return identifier_id >= 0 && identifier_id < _identifiers_amount; }
    static int32_t map_identifiers_to_index(int32_t identifier) { return identifier; }
    static float random_range_float(engine::BaseRandom& random, float range_min, float range_max);
    // Places count hues (fractions of the circle) at least separation apart around the circle,
    // each uniform over the places left free; count ends at 0.
    static void random_primary_normalized_hue_with_separation(engine::BaseRandom& random, std::set<float>& hue_list,
                                                              float separation, int32_t& colors_amount_to_generate);
    // Separation of n hues: a third of an even share of the circle, rounded to the hue precision.
    static float hue_separation_for(int32_t identifiers_amount);
    engine::MaterialRef get_material_for_working_identifier(int32_t row_identifier, bool is_movable) const;

    // The look registry and composition.
    void tile_look_control_register(TileControl& tile_control, int32_t row_identifier) override;
    void tile_look_control_unregister(TileControl& tile_control, int32_t row_identifier) override;
    void theme_keeper_clear_all() override;
    void update_tile_appearance_for_working_identifier(TileControl& tile_control, int32_t tile_working_identifier);
    void update_tile_appearance_all();
    engine::MaterialRef generate_material_with_surface_and_immovable(const engine::MaterialRef& base_material,
                                                                     bool is_immovable,
                                                                     const ThemeAppearance& theme_appearance) override;
    ThemeDiceMeshes theme_dice_shape_get_current() const override;
    ThemeAppearanceRef theme_appearance_combine_with_group_style(const ThemeAppearanceRef& main, TileControl& tile_control,
                                                                 int32_t tile_working_identifier) const;
    TileAppearance create_tile_appearance(const IdentifierAppearances& identifier_appearances,
                                          int32_t current_working_identifier, bool is_movable) const;
    static TileAppearance combine_identifier_appearance(const TileAppearance& dominant_appearance,
                                                        const TileAppearance& secondary_appearance);

    // The theme drop-downs' handlers: the click, the choice applied, the choice recorded (not forced).
    void from_ui_theme_change_tiles_shapes(int32_t option) { theme_choose(ThemeList::tile_shape, option); }
    void from_ui_theme_change_tiles_colors(int32_t option) { theme_choose(ThemeList::tile_color, option); }
    void from_ui_theme_change_dice_shape(int32_t option) { theme_choose(ThemeList::dice_shape, option); }
    void from_ui_theme_change_dice_dots_color(int32_t option) { theme_choose(ThemeList::dice_dots_color, option); }
    void from_ui_theme_change_text_color(int32_t option) { theme_choose(ThemeList::text_color, option); }
    void from_ui_theme_change_font(int32_t option) { theme_choose(ThemeList::font, option); }
    void from_ui_theme_change_group_style(int32_t option) { theme_choose(ThemeList::group_style, option); }
    void from_ui_theme_change_surface(int32_t option) { theme_choose(ThemeList::surface, option); }
    void from_ui_theme_change_dice_color(int32_t option) { theme_choose(ThemeList::dice_color, option); }
    // The same by list, for a settings window or a debug path that holds the list's name.
    void from_ui_theme_change(ThemeList list, int32_t option) { theme_choose(list, option); }

    // Faces and tile materials (the settings window's). The initialisers take saved values, so any
    // stored number can be checked and named.
    void tiles_identifiers_appearance_init(int64_t identifiers_appearance_index);
    void from_ui_tiles_identifiers_appearance_change(int32_t identifiers_appearance_index);
    void tiles_materials_init(int64_t materials_index);
    void tiles_materials_change(int32_t materials_index);
    bool is_current_material_plain() const { return _material_index_current == _material_index_plain; }
    void tiles_theme_change(int32_t tiles_theme_index);

private:
    // Start-up loads, one per theme, run by init in this order: the saved choice (or, when it
    // does not fit its list, the list's fallback, in memory only) shown in the drop-down and applied.
    void theme_load_tiles_shapes() { theme_load(ThemeList::tile_shape); }
    void theme_load_tiles_colors() { theme_load(ThemeList::tile_color); }
    void theme_load_dice_shape() { theme_load(ThemeList::dice_shape); }
    void theme_load_dice_dots_color() { theme_load(ThemeList::dice_dots_color); }
    void theme_load_text_color() { theme_load(ThemeList::text_color); }
    void theme_load_font() { theme_load(ThemeList::font); }
    void theme_load_group_style() { theme_load(ThemeList::group_style); }
    void theme_load_surface() { theme_load(ThemeList::surface); }
    void theme_load_dice_color() { theme_load(ThemeList::dice_color); }
    // The apply step of the themes without bloom, taking an option; the handlers take the same
    // step through theme_choose, and nothing else calls these.
    void theme_change_tiles_shapes(int32_t option) { theme_change(ThemeList::tile_shape, option, "theme_change_tiles_shapes"); }
    void theme_change_tiles_colors(int32_t option) { theme_change(ThemeList::tile_color, option, "theme_change_tiles_colors"); }
    void theme_change_dice_shape(int32_t option) { theme_change(ThemeList::dice_shape, option, "theme_change_dice_shape"); }
    void theme_change_text_color(int32_t option) { theme_change(ThemeList::text_color, option, "theme_change_text_color"); }
    void theme_change_font(int32_t option) { theme_change(ThemeList::font, option, "theme_change_font"); }
    void theme_change_group_style(int32_t option) { theme_change(ThemeList::group_style, option, "theme_change_group_style"); }
    void theme_change_surface(int32_t option) { theme_change(ThemeList::surface, option, "theme_change_surface"); }

    void theme_load(ThemeList list);
    void theme_choose(ThemeList list, int32_t option);
    // The option applied when it lies in its list (true); otherwise a warning and nothing else.
    bool theme_change(ThemeList list, int32_t option, const char* operation);
    void from_ui_tiles_identifiers_appearance_change_checked(int32_t identifiers_appearance_index);
    // Current index, then the bloom for the dice lists, then every tile recomposed.
    void theme_apply(ThemeList list, uint32_t index);
    // The index when it lies in the list; otherwise the fallback, with a warning naming the list
    // (or saying that it is empty).
    uint32_t checked_index(ThemeList list, int64_t index, const char* operation) const;
    uint32_t* current_index_field(ThemeList list);
    engine::Dropdown* dropdown(ThemeList list) const;
    const ThemeAppearance* current_entry(ThemeList list) const;
    void bloom_change(float intensity);
    void buttons_common_start() const {
        if (_callback_buttons_common_start) _callback_buttons_common_start();
    }
};
