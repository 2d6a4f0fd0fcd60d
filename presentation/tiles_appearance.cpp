// The look registry of the board's tiles and the composition of each tile's look.
#include "presentation/tiles_appearance.hpp"

#include <algorithm>

#include "board/tile_control.hpp"

namespace {

// The property names of the two overlay slots of the tile shader.
struct SlotNames {
    std::string texture, color, offset, tiling;
};
// Slots count from 1 while the array counts from 0, so slot 1 gives "Texture01" and its
// companions. The caller has to pass 1 or 2.
const SlotNames& slot_names(int slot) {
    static const SlotNames names[2] = {{"Texture01", "Color01", "Offset01", "Tilling01"},
                                       {"Texture02", "Color02", "Offset02", "Tilling02"}};
    return names[slot - 1];
}

// Gives null past the end, so callers can pass a saved or cast index as it is: an int of -1 cast
// to uint32_t becomes 4294967295 and finds nothing. The pointer leads into the list and holds only
// until the list is changed.
template <typename Entry>
const Entry* entry_at(const std::vector<Entry>& list, uint32_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

// The default choice has to exist, so a list needs one entry more than its default index: a
// default of 3 needs 4 entries. The content reader reports shorter lists.
size_t TilesAppearance::list_minimum_length(ThemeList list) {
    switch (list) {
        case ThemeList::tile_shape: return _theme_tile_shape_default_index_in_list + 1;
        case ThemeList::tile_color: return _theme_tile_color_default_index_in_list + 1;
        case ThemeList::dice_shape: return _theme_dice_shape_default_index_in_list + 1;
        case ThemeList::dice_dots_color: return _theme_dice_dots_color_default_index_in_list + 1;
        case ThemeList::text_color: return _theme_text_color_default_index_in_list + 1;
        case ThemeList::font: return _theme_font_default_index_in_list + 1;
        case ThemeList::group_style: return _theme_group_style_default_index_in_list + 1;
        case ThemeList::surface: return _theme_surface_default_index_in_list + 1;
        case ThemeList::dice_color: return _theme_dice_color_default_index_in_list + 1;
        case ThemeList::faces: return 1;
        case ThemeList::tile_materials: return 2;  // the saved default is 1
    }
    return 0;
}

const char* TilesAppearance::list_name(ThemeList list) {
    switch (list) {
        case ThemeList::tile_shape: return "tile shapes";
        case ThemeList::tile_color: return "tile colours";
        case ThemeList::dice_shape: return "dice shapes";
        case ThemeList::dice_dots_color: return "dice dots colours";
        case ThemeList::text_color: return "text colours";
        case ThemeList::font: return "fonts";
        case ThemeList::group_style: return "group styles";
        case ThemeList::surface: return "surfaces";
        case ThemeList::dice_color: return "dice colours";
        case ThemeList::faces: return "faces";
        case ThemeList::tile_materials: return "tile materials";
    }
    return "?";
}

// The position in keys is cast straight to ThemeList, so the order here has to follow the enum.
// Some keys differ from the JSON list names ("tile_shape" against "tile_shapes"), and an unknown
// key gives no value.
std::optional<TilesAppearance::ThemeList> TilesAppearance::list_by_key(std::string_view key) {
    static constexpr std::string_view keys[theme_lists_amount] = {
        "tile_shape", "tile_color", "dice_shape", "dice_dots_color", "text_color", "font",
        "group_style", "surface", "dice_color", "faces", "tile_materials"};
    for (size_t i = 0; i < theme_lists_amount; ++i)
        if (keys[i] == key) return static_cast<ThemeList>(i);
    return std::nullopt;
}

size_t TilesAppearance::list_length(ThemeList list) const {
    switch (list) {
        // This counts the looks, including those of entries that failed to load, and not
        // _tile_meshes_list, which can be shorter.
        case ThemeList::tile_shape: return _theme_tile_shape_list.size();
        case ThemeList::tile_color: return _theme_tile_color_list.size();
        case ThemeList::dice_shape: return _theme_dice_shape_list.size();
        case ThemeList::dice_dots_color: return _theme_dice_dots_color_list.size();
        case ThemeList::text_color: return _theme_text_color_list.size();
        case ThemeList::font: return _theme_font_list.size();
        case ThemeList::group_style: return _theme_group_style_list.size();
        case ThemeList::surface: return _theme_surface_list.size();
        case ThemeList::dice_color: return _theme_dice_color_list.size();
        case ThemeList::faces: return _identifiers_appearance_list.size();
        case ThemeList::tile_materials: return _tile_materials_list.size();
    }
    return 0;
}

uint32_t TilesAppearance::current_index(ThemeList list) const {
    if (list == ThemeList::faces) return 0;  // the faces choice keeps no index, only its entry
    if (list == ThemeList::tile_materials) return static_cast<uint32_t>(_material_index_current);
    // The const_cast lets this const method reuse current_index_field, which is not const; the
    // value is only read.
    return *const_cast<TilesAppearance*>(this)->current_index_field(list);
}

// Group styles, faces and tile materials are not lists of ThemeAppearance and give null, as does
// an index past the end. Callers treat null as a choice that sets nothing.
const ThemeAppearance* TilesAppearance::current_entry(ThemeList list) const {
    const std::vector<ThemeAppearanceRef>* entries = nullptr;
    switch (list) {
        case ThemeList::tile_shape: entries = &_theme_tile_shape_list; break;
        case ThemeList::tile_color: entries = &_theme_tile_color_list; break;
        case ThemeList::dice_shape: entries = &_theme_dice_shape_list; break;
        case ThemeList::dice_dots_color: entries = &_theme_dice_dots_color_list; break;
        case ThemeList::text_color: entries = &_theme_text_color_list; break;
        case ThemeList::font: entries = &_theme_font_list; break;
        case ThemeList::surface: entries = &_theme_surface_list; break;
        case ThemeList::dice_color: entries = &_theme_dice_color_list; break;
        default: return nullptr;
    }
    const ThemeAppearanceRef* entry = entry_at(*entries, current_index(list));
    return entry ? entry->get() : nullptr;
}

// An index past the end gives a default-built set rather than an error. A negative selection ends
// the same way, since the cast makes it huge.
ThemeTileMeshes TilesAppearance::get_current_tile_meshes() const {
    const ThemeTileMeshes* meshes = entry_at(_tile_meshes_list, static_cast<uint32_t>(_tile_meshes_current_selected));
    return meshes ? *meshes : ThemeTileMeshes{};
}

engine::MeshRef TilesAppearance::get_current_tile_mesh_by_type(TileMeshType mesh_type) const {
    return get_current_tile_mesh_by_type(get_current_tile_meshes(), mesh_type);
}

// Works on the set it is given; a type other than Quarter or Half falls to the full tile.
engine::MeshRef TilesAppearance::get_current_tile_mesh_by_type(const ThemeTileMeshes& tile_meshes, TileMeshType mesh_type) {
    if (mesh_type == TileMeshType::Quarter) return tile_meshes._tile_quarter;
    if (mesh_type == TileMeshType::Half) return tile_meshes._tile_half;
    return tile_meshes._tile_full;
}

engine::MeshRef TilesAppearance::get_current_dice_mesh_by_type(const ThemeDiceMeshes& dice_meshes, DiceMeshType mesh_type) {
    if (mesh_type == DiceMeshType::Sevens) return dice_meshes._dice_sevens;
    if (mesh_type == DiceMeshType::Blank) return dice_meshes._dice_blank;
    return dice_meshes._dice_regular;
}

ThemeDiceMeshes TilesAppearance::theme_dice_shape_get_current() const {
    const ThemeAppearance* entry = current_entry(ThemeList::dice_shape);
    // Either the entry or its meshes can be absent, for example when the list is too short for the
    // current index.
    return entry && entry->_dice_meshes ? *entry->_dice_meshes : ThemeDiceMeshes{};
}

// Adds the tile to the group of its working identifier and gives it its look at once. The original
// identifier is translated here, and the groups are keyed by the result. The lists hold handles,
// which are tested before use, so a handle may remain after its tile is gone.
void TilesAppearance::tile_look_control_register(TileControl& tile_control, int32_t row_identifier) {
    if (identifier_is_valid(row_identifier)) {
        const int32_t working = _map_original_identifiers_to_working_identifiers[row_identifier];
        _tile_map_identifiers_to_tile_controls[working].emplace_back(&tile_control);
        update_tile_appearance_for_working_identifier(tile_control, working);
    } else {
        _tiles_control_without_identifiers.emplace_back(&tile_control);
        update_tile_appearance_for_working_identifier(tile_control, row_identifier);
    }
}

// Follows the same mapping as registration, so the mapping must not have changed in between, or
// the tile is sought in another group. find is used instead of [] so that an unknown identifier
// adds no empty entry. Just the first matching handle is removed.
void TilesAppearance::tile_look_control_unregister(TileControl& tile_control, int32_t row_identifier) {
    if (!identifier_is_valid(row_identifier)) return;
    const auto working = _map_original_identifiers_to_working_identifiers.find(row_identifier);
    if (working == _map_original_identifiers_to_working_identifiers.end()) return;
    const auto list = _tile_map_identifiers_to_tile_controls.find(working->second);
    if (list == _tile_map_identifiers_to_tile_controls.end()) return;
    auto& tiles = list->second;
    const auto it = std::find_if(tiles.begin(), tiles.end(),
                                 [&](const engine::Handle<TileControl>& h) { return h.get() == &tile_control; });
    if (it != tiles.end()) tiles.erase(it);
}

// Empties the two tile lists; the identifier mapping and the current choices stay.
void TilesAppearance::theme_keeper_clear_all() {
    _tile_map_identifiers_to_tile_controls.clear();
    _tiles_control_without_identifiers.clear();
}

// Starts from the tile's own _theme_appearance, which must not be null, and combines the current
// choices with it in a fixed order: shape, row look or tile colour, text colour, font, surface.
void TilesAppearance::update_tile_appearance_for_working_identifier(TileControl& tile_control,
                                                                    int32_t tile_working_identifier) {
    ThemeAppearanceRef look = ThemeAppearance::new_with_preserved_uniqueness(*tile_control._theme_appearance);
    auto add = [&look](const ThemeAppearance* entry) {
        if (entry) look = ThemeAppearance::combine(*look, *entry);
    };
    add(current_entry(ThemeList::tile_shape));
    // The row look and the tile colour exclude each other: a valid identifier that has no row look
    // gets neither.
    if (identifier_is_valid(tile_working_identifier)) {
        const ThemeAppearanceRef* row = entry_at(_theme_current_identifiers_look_list, static_cast<uint32_t>(tile_working_identifier));
        add(row ? row->get() : nullptr);
    } else {
        add(current_entry(ThemeList::tile_color));
    }
    add(current_entry(ThemeList::text_color));
    add(current_entry(ThemeList::font));
    add(current_entry(ThemeList::surface));
    tile_control.change_appearance(std::move(look));
}

void TilesAppearance::update_tile_appearance_all() {
    for (auto& [working, tiles] : _tile_map_identifiers_to_tile_controls) {
        // The loop runs on a copy of the handles, so it stays valid if a tile joins or leaves this
        // group while its look changes.
        const std::vector<engine::Handle<TileControl>> snapshot = tiles;
        for (const auto& tile : snapshot)
            if (TileControl* t = tile.get()) update_tile_appearance_for_working_identifier(*t, working);
    }
    const std::vector<engine::Handle<TileControl>> without = _tiles_control_without_identifiers;
    for (const auto& tile : without)
        if (TileControl* t = tile.get()) update_tile_appearance_for_working_identifier(*t, _identifier_invalid);
}

// Fills the shader's two overlay slots on a copy, so tiles sharing the base are not affected. The
// overlays are packed from slot 1: an immovable tile with a surface has the mark in 1 and the
// surface in 2, while a movable tile has its surface in 1. A null base gives null.
engine::MaterialRef TilesAppearance::generate_material_with_surface_and_immovable(const engine::MaterialRef& base_material,
                                                                                  bool is_immovable,
                                                                                  const ThemeAppearance& theme_appearance) {
    if (!base_material) return nullptr;
    engine::MaterialRef material = engine::Material::copy_of(*base_material);
    int slot = 1;
    if (is_immovable) {
        const SlotNames& names = slot_names(slot);
        const engine::SpriteRef mark = _sprite_immovable.empty() ? nullptr : _sprite_immovable.front();
        const auto [ox, oy] = theme_appearance.texture_immovable_get_by_unique_id();
        // Without a mark picture the texture is null, but slot 1 is taken all the same.
        material->set_texture(names.texture, mark ? mark->texture : nullptr);
        material->set_color(names.color, engine::Color{0, 0, 0, 0.65f});
        material->set_vector(names.offset, engine::Vector4{ox, oy, 0, 0});
        material->set_vector(names.tiling, engine::Vector4{1, 1, 0, 0});
        slot = 2;
    }
    if (theme_appearance._texture_is_set && theme_appearance._texture) {
        const ThemeTexture& surface = *theme_appearance._texture;
        const auto [cx, cy] = theme_appearance.texture_sub_type_get_by_unique_id();
        // The floor of 1 keeps the divisions below from dividing by zero.
        const float px = static_cast<float>(std::max(1, surface._element_parts.first));
        const float py = static_cast<float>(std::max(1, surface._element_parts.second));
        const SlotNames& names = slot_names(slot);
        material->set_texture(names.texture, surface._texture ? surface._texture->texture : nullptr);
        material->set_color(names.color, surface._blend_color);
        // The material shows one cell of the atlas: with 4 columns and 2 rows, cell (3, 1) gets
        // offset (0.75, 0.5) and tiling (0.25, 0.5).
        material->set_vector(names.offset,
                             engine::Vector4{(1.0f / px) * static_cast<float>(cx), (1.0f / py) * static_cast<float>(cy), 0, 0});
        material->set_vector(names.tiling, engine::Vector4{1.0f / px, 1.0f / py, 0, 0});
        ++slot;
    }
    // Slots left over are reset, since the copied base may bring overlay values with it. With
    // neither overlay both are cleared, and with both the loop does not run.
    for (; slot <= 2; ++slot) {
        const SlotNames& names = slot_names(slot);
        material->set_texture(names.texture, nullptr);
        material->set_color(names.color, _color_white_transparent);
    }
    return material;
}

ThemeAppearanceRef TilesAppearance::theme_appearance_combine_with_group_style(const ThemeAppearanceRef& main, TileControl&,
                                                                              int32_t tile_working_identifier) const {
    // The main look itself comes back, not a new one, when the identifier is invalid; the same
    // holds below when the style or its look for this identifier is absent.
    if (!main || !identifier_is_valid(tile_working_identifier)) return main;
    const GroupAppearance* style = entry_at(_theme_group_style_list, _theme_group_style_current_index_in_list);
    const ThemeAppearanceRef* entry = style ? entry_at(style->_group, static_cast<uint32_t>(tile_working_identifier)) : nullptr;
    return entry && *entry ? ThemeAppearance::combine(*main, **entry) : main;
}

// The working identifier is the index into each list of the set. The lists are looked up one by
// one, so they may differ in length, and an invalid identifier gives a default-built result.
TileAppearance TilesAppearance::create_tile_appearance(const IdentifierAppearances& appearances,
                                                       int32_t current_working_identifier, bool is_movable) const {
    TileAppearance out;
    if (!identifier_is_valid(current_working_identifier)) return out;
    const auto w = static_cast<uint32_t>(current_working_identifier);
    const TileMaterial* material = entry_at(appearances._materials, w);
    const engine::SpriteRef* image = entry_at(appearances._images, w);
    const std::string* text = entry_at(appearances._text, w);
    const engine::Color* face = entry_at(appearances._face_colors, w);
    const engine::Color* text_color = entry_at(appearances._text_colors, w);
    out._is_use_material = appearances._has_material;
    out._is_use_face_color = appearances._has_face_color;
    out._is_use_text_color = appearances._has_text_color;
    // An image counts only when the list reaches this identifier and its sprite is not null,
    // whereas a text counts even when it is an empty string.
    const bool has_image = appearances._has_image && image && *image;
    const bool has_text = appearances._has_text && text;
    switch (_tile_face_type) {
        case TileFaceType::only_image: out._is_use_image = has_image && !has_text; break;
        case TileFaceType::only_text: out._is_use_text = has_text && !has_image; break;
        default:
            // When both are present the image wins and the text is held back.
            out._is_use_image = has_image;
            out._is_use_text = !has_image && has_text;
            break;
    }
    // From here on values are filled in whatever the flags say, so a reader has to go by the
    // _is_use flags.
    if (material) out._material = is_movable ? material->_movable : material->_immovable;
    if (image) out._image = *image;
    out._face_color = face ? *face : engine::Color::black();
    out._text_color = text_color ? *text_color : engine::Color::black();
    out._text = text ? *text : std::string();
    return out;
}

// Merges field by field: the dominant value wins where its flag is set, then the secondary one,
// and otherwise the default stays. A dominant with only text and a secondary with text and image
// give the dominant text and the secondary image, with both flags set.
TileAppearance TilesAppearance::combine_identifier_appearance(const TileAppearance& dominant, const TileAppearance& secondary) {
    TileAppearance out;
    // Value and flag come as a pair of member pointers and are copied together; a new field needs
    // its own pick call below, or it is lost in the merge.
    auto pick = [&](auto field, bool TileAppearance::*flag) {
        if (dominant.*flag) out.*field = dominant.*field, out.*flag = true;
        else if (secondary.*flag) out.*field = secondary.*field, out.*flag = true;
    };
    pick(&TileAppearance::_image, &TileAppearance::_is_use_image);
    pick(&TileAppearance::_face_color, &TileAppearance::_is_use_face_color);
    pick(&TileAppearance::_material, &TileAppearance::_is_use_material);
    pick(&TileAppearance::_text, &TileAppearance::_is_use_text);
    pick(&TileAppearance::_text_color, &TileAppearance::_is_use_text_color);
    return out;
}
