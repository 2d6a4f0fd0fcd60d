#pragma once
// The looks a tile can wear. A look (ThemeAppearance) is partial: each of its twelve fields counts
// only when its is-set flag is true, and a set flag with an empty value applies the empty value
// (no mesh, no face image, no font), except that an empty colour leaves the tile's colour as it
// is, there being no colour to show, and an empty material is not put on the tile.
// Looks combine field by field, the earlier look winning, so a chain of combinations reads as a
// list of priorities. Every look carries a texture sub-type identifier (1 to 10000) that picks the
// tile's cell of a surface atlas and the offset of its immovable mark; a tile draws its own at
// creation and every look composed for it keeps it, so a tile keeps its cell across theme changes.
//
// The tile looks component (TilesAppearance, in presentation/) owns the theme lists; the tile
// component applies the composed look. The types live here, below both.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"
#include "engine/random.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"

// The body mesh a tile or frame piece takes, given by the board when it makes the piece.
enum class TileMeshType : int32_t { None = 0, Full = 1, Half = 2, Quarter = 3 };

// The body mesh of a tile shown as a die.
enum class DiceMeshType : int32_t { None = 0, Blank = 1, Regular = 2, Sevens = 3 };

enum class TileFaceType : int32_t {
    neither_text_nor_image = 0,
    only_text = 1,
    only_image = 2,
    automatic_text_or_image = 3,
};

// Slots of a die's materials; two names share 7.
enum class DiceMaterialsIndexes : int32_t {
    regular_sides_first = 0,
    regular_sides_last = 5,
    corners = 6,
    amount_without_dots = 7,
    dots = 7,
    amount_all = 8,
};

// A tile's look key: the row of the solution it belongs to (inner rows from 0), -1 for none.
struct TileLookIdentifier {
    int32_t _look_identifier = -1;
    TileLookIdentifier() = default;
    explicit TileLookIdentifier(int32_t look_identifier) : _look_identifier(look_identifier) {}
};

struct ThemeTileMeshes {
    engine::MeshRef _tile_full;
    engine::MeshRef _tile_half;
    engine::MeshRef _tile_quarter;
};

// The die meshes of a dice-shape theme.
struct ThemeDiceMeshes {
    engine::MeshRef _dice_blank;
    engine::MeshRef _dice_regular;
    engine::MeshRef _dice_sevens;
};

// Base material of full tiles and the material of half and quarter frame pieces.
struct ThemeTileColors {
    engine::MaterialRef _regular;
    engine::MaterialRef _border;
};

struct MaterialAndBloom {
    engine::MaterialRef _material;
    float _bloom = 0.0f;  // bloom intensity this entry sets
};

// A colour a look may hold or not (an empty pointer is "null").
struct ColorOrNull {
    engine::Color _color;
};

// A surface atlas laid over full tiles: columns (x) by rows (y) of cells, one cell per tile, drawn
// in the blend colour (its alpha is the surface's strength).
struct ThemeTexture {
    engine::SpriteRef _texture;
    std::pair<int32_t, int32_t> _element_parts{1, 1};
    engine::Color _blend_color{1, 1, 1, 1};
};

struct ThemeDiceMaterials {
    std::vector<engine::MaterialRef> _regular_sides;
    engine::MaterialRef _blank;
    engine::MaterialRef _seven;
};

class ThemeAppearance;
using ThemeAppearanceRef = std::shared_ptr<ThemeAppearance>;

class ThemeAppearance {
public:
    // Every flag false, every field empty, a fresh identifier (drawn on every construction).
    ThemeAppearance();

    std::shared_ptr<const ThemeTileMeshes> _tile_meshes;
    std::shared_ptr<const ThemeDiceMeshes> _dice_meshes;
    std::shared_ptr<const MaterialAndBloom> _dice_dots_color;
    std::shared_ptr<const MaterialAndBloom> _dice_color;
    std::shared_ptr<const ThemeTileColors> _tile_materials;
    engine::SpriteRef _face_image;
    std::shared_ptr<const ColorOrNull> _face_color;
    engine::FontRef _text_font;
    std::shared_ptr<const ColorOrNull> _text_color;
    std::string _text;
    std::shared_ptr<const ThemeTexture> _texture;
    int32_t _texture_sub_type_unique_id = 0;
    std::shared_ptr<const ThemeDiceMaterials> _dice_sides_materials;
    bool _tile_meshes_is_set = false;
    bool _dice_meshes_is_set = false;
    bool _dice_dots_color_is_set = false;
    bool _tile_materials_is_set = false;
    bool _face_image_is_set = false;
    bool _face_color_is_set = false;
    bool _text_font_is_set = false;
    bool _text_color_is_set = false;
    bool _text_is_set = false;
    bool _texture_is_set = false;
    bool _dice_sides_materials_is_set = false;
    bool _dice_color_is_set = false;

    static constexpr int32_t _texture_sub_type_unique_id_invalid = 0;
    static constexpr int32_t texture_points_in_length = 100;
    static constexpr int32_t texture_range_min = 1;
    static constexpr int32_t texture_range_max = texture_points_in_length * texture_points_in_length;
    static constexpr int32_t texture_range_max_plus_one = texture_range_max + 1;

    // The identifiers come from one generator for the whole run, seeded from the clock on first need.
    static void random_init_if_need();
    static int32_t texture_sub_type_unique_id_generate_new();
    // Tests fix the sequence.
    static void random_reseed(int32_t seed);

    // Per field main's value where main sets it, else secondary's; each flag is either's; the
    // identifier is main's. Neither input changes.
    static ThemeAppearanceRef combine(const ThemeAppearance& main, const ThemeAppearance& secondary);
    // An empty look carrying the given look's identifier.
    static ThemeAppearanceRef new_with_preserved_uniqueness(const ThemeAppearance& look);

    // The atlas cell (x, y) of this look's identifier; (0, 0) without a surface.
    std::pair<int32_t, int32_t> texture_sub_type_get_by_unique_id() const;
    // The offset of the immovable mark: (id div 100, id mod 100) / 100.
    std::pair<float, float> texture_immovable_get_by_unique_id() const;
    void texture_sub_type_shuffle() { _texture_sub_type_unique_id = texture_sub_type_unique_id_generate_new(); }

private:
    static bool _random_is_initialized;
    static std::unique_ptr<engine::BaseRandom> _random;
};

// The per-identifier look (faces and tile-materials lists): each part counts when its use flag is set.
struct TileAppearance {
    engine::MaterialRef _material;
    engine::SpriteRef _image;
    engine::Color _face_color{0, 0, 0, 1};
    engine::Color _text_color{0, 0, 0, 1};
    std::string _text;
    bool _is_use_material = false;
    bool _is_use_image = false;
    bool _is_use_face_color = false;
    bool _is_use_text_color = false;
    bool _is_use_text = false;
};

// A body material with its text colour.
struct TileTheme {
    engine::MaterialRef _material;
    engine::Color _text_color{0, 0, 0, 1};
};
