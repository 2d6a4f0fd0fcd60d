/*
 * Parses theme JSON into the lists of a TilesAppearance, carrying on past bad entries and
 * collecting the problems as text lines. tile_themes_content_load reads the file and hands its
 * text to tile_themes_content_parse, which clears each list and refills it through one shared
 * Reader. The Reader walks a JSON list, checks names and field types, and runs a callback per
 * entry. look_reader wraps the callbacks that build a look, so that a look's index is the entry's
 * place in the file even when its fields are wrong.
 */
#include "presentation/tile_themes_content.hpp"

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content_file.hpp"
#include "engine/mesh.hpp"
#include "engine/sprite.hpp"
#include "engine/text_format.hpp"
#include "engine/text_renderer.hpp"
#include "engine/texture.hpp"
#include "presentation/tiles_appearance.hpp"

namespace {

using nlohmann::json;
using ThemeList = TilesAppearance::ThemeList;

// Checks and converts JSON values for one file. It keeps a reference to the caller's error list,
// which has to outlive it, and its const methods can still add lines there.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors) : _file(std::move(file)), _errors(errors) {}

    void report(const std::string& where, const std::string& problem) const {
        engine::content::report(_errors, "TileThemesContent", _file + ", " + where, problem);
    }

    // Calls read(entry, where) for each entry of the list under key; false entries are reported.
    // Returns the names, one per entry (a nameless entry is named by its place).
    std::vector<std::string> list(const json& root, const char* key, ThemeList theme,
                                  const std::function<bool(const json&, const std::string&)>& read) const {
        std::vector<std::string> names;
        const auto it = root.find(key);
        // A missing list gives two error lines, this one and the length one below, and no names.
        if (it == root.end() || !it->is_array()) {
            report(key, "missing or not a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& entry = (*it)[i];
                // Error lines count entries from 0, while the fallback name counts from 1: the
                // first nameless font is reported as "fonts entry 0" and named "fonts 1".
                const std::string where = engine::format_text("{0} entry {1}", key, i);
                std::string name = engine::format_text("{0} {1}", key, i + 1);
                if (!entry.is_object()) {
                    report(where, "not an object");
                    read(json::object(), where);  // keeps the entry's place in the list
                } else {
                    if (const auto n = entry.find("name"); n != entry.end() && n->is_string()) name = n->get<std::string>();
                    else report(where, "\"name\" is missing or not text");
                    // A missing name is reported but does not spoil the entry; a false result of
                    // read is what says that nothing was set.
                    if (!read(entry, where)) report(where, "left as an entry that sets nothing");
                }
                names.push_back(std::move(name));
            }
        }
        // Malformed entries count towards the minimum, because they have a name and a place too.
        if (names.size() < TilesAppearance::list_minimum_length(theme))
            report(key, engine::format_text("{0} entries, at least {1} needed", names.size(),
                                            TilesAppearance::list_minimum_length(theme)));
        return names;
    }

    // Three numbers leave alpha at 1, so [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1). Values are
    // not limited to the range 0 to 1. A wrong length or a non-number rejects the whole colour.
    std::optional<engine::Color> color(const json& entry, const char* key, const std::string& where) const {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_array() || (it->size() != 3 && it->size() != 4)) {
            report(where, std::string("\"") + key + "\" is not a colour of 3 or 4 numbers");
            return std::nullopt;
        }
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < it->size(); ++i) {
            // The type is tested first because get<float> throws on values such as text or a list.
            if (!(*it)[i].is_number()) {
                report(where, std::string("\"") + key + "\" holds something other than numbers");
                return std::nullopt;
            }
            c[i] = (*it)[i].get<float>();
        }
        return engine::Color{c[0], c[1], c[2], c[3]};
    }

    std::optional<float> number(const json& entry, const char* key, const std::string& where) const {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_number()) {
            report(where, std::string("\"") + key + "\" is not a number");
            return std::nullopt;
        }
        return it->get<float>();
    }

    std::optional<std::string> text(const json& entry, const char* key, const std::string& where) const {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_string()) {
            report(where, std::string("\"") + key + "\" is not text");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // A picture the entry names; loading reports a missing file itself.
    engine::TextureRef picture(const json& entry, const char* key, const std::string& where) const {
        // A wrong or missing path is reported by text and gives a null picture, so callers only
        // test for null.
        const auto path = text(entry, key, where);
        return path ? engine::load_texture(*path) : nullptr;
    }

private:
    std::string _file;
    std::vector<std::string>& _errors;
};

// Both overlay slots start with the white transparent colour.
// TilesAppearance::generate_material_with_surface_and_immovable fills them on a copy, so one
// material can serve many tiles.
engine::MaterialRef colour_material(const TilesAppearance& looks, engine::Color base) {
    auto material = std::make_shared<engine::Material>(looks._shader_smooth_with_textures);
    material->set_color("ColorBase", base);
    material->set_float("Smoothness", 0.65f);
    material->set_color("Color01", looks._color_white_transparent);
    material->set_color("Color02", looks._color_white_transparent);
    return material;
}

// A look for one entry; appended to the list whether or not the entry was sound.
template <typename Fill>
auto look_reader(std::vector<ThemeAppearanceRef>& list, Fill fill) {
    // The list is captured by reference and fill by value, since the callback outlives this call
    // but must not outlive the list.
    return [&list, fill](const json& entry, const std::string& where) {
        auto look = std::make_shared<ThemeAppearance>();
        // The look is kept whatever fill returns, so a fill should write to it only once all its
        // fields have proved sound.
        const bool ok = fill(*look, entry, where);
        list.push_back(std::move(look));
        return ok;
    };
}

}  // namespace

std::vector<std::string> tile_themes_content_parse(std::string_view text, const std::string& name, TilesAppearance& looks) {
    std::vector<std::string> errors;
    const Reader reader(name, errors);
    // With exceptions turned off, a syntax error comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        reader.report("file", "not a JSON object");
        // An empty object stands in so that the code below still clears the old lists and reports
        // each of them as missing.
        root = json::object();
    }
    auto names = [&looks](ThemeList list) -> std::vector<std::string>& {
        return looks._option_names[static_cast<size_t>(list)];
    };

    // Each list is cleared before it is read, so parsing again replaces the entries. Here a
    // missing picture leaves the list empty, and immovable tiles then get a null mark texture.
    looks._sprite_immovable.clear();
    if (const engine::TextureRef mark = reader.picture(root, "immovable_mark", "immovable_mark"))
        looks._sprite_immovable.push_back(engine::Sprite::from_texture(mark));

    looks._theme_tile_shape_list.clear();
    looks._tile_meshes_list.clear();
    names(ThemeList::tile_shape) = reader.list(
        root, "tile_shapes", ThemeList::tile_shape,
        look_reader(looks._theme_tile_shape_list, [&](ThemeAppearance& look, const json& entry, const std::string& where) {
            auto meshes = std::make_shared<ThemeTileMeshes>();
            bool ok = true;
            auto mesh = [&](const char* key, engine::TileShape shape) {
                // The mesh is copied because the picture and name set below belong to this one
                // entry.
                auto made = std::make_shared<engine::Mesh>(*engine::Mesh::tile(shape));
                made->picture = reader.picture(entry, key, where);
                // The picture is read even when an earlier one failed, so one run reports all the
                // bad pictures of the entry.
                ok = ok && made->picture;
                made->name = std::string(key) + " " + entry.value("name", std::string());
                return made;
            };
            meshes->_tile_full = mesh("full", engine::TileShape::full);
            meshes->_tile_half = mesh("half", engine::TileShape::half);
            meshes->_tile_quarter = mesh("quarter", engine::TileShape::quarter);
            // Nothing is stored unless all three pictures loaded, so _tile_meshes_list receives
            // complete shapes only and the look of a failed entry stays unset.
            if (!ok) return false;
            looks._tile_meshes_list.push_back(*meshes);
            look._tile_meshes = std::move(meshes);
            look._tile_meshes_is_set = true;
            return true;
        }));

    looks._theme_tile_color_list.clear();
    names(ThemeList::tile_color) = reader.list(
        root, "tile_colors", ThemeList::tile_color,
        look_reader(looks._theme_tile_color_list, [&](ThemeAppearance& look, const json& entry, const std::string& where) {
            // Both colours are read before either is tested, so two bad colours give two error
            // lines.
            const auto regular = reader.color(entry, "regular", where);
            const auto border = reader.color(entry, "border", where);
            if (!regular || !border) return false;
            auto colors = std::make_shared<ThemeTileColors>();
            colors->_regular = colour_material(looks, *regular);
            colors->_border = colour_material(looks, *border);
            look._tile_materials = std::move(colors);
            look._tile_materials_is_set = true;
            return true;
        }));

    looks._theme_dice_shape_list.clear();
    // This fill takes nothing from the entry and succeeds each time, so a dice shape entry
    // contributes just its name and its place.
    names(ThemeList::dice_shape) = reader.list(
        root, "dice_shapes", ThemeList::dice_shape,
        look_reader(looks._theme_dice_shape_list, [](ThemeAppearance& look, const json&, const std::string&) {
            // Dice are carried, never shown on the board: the meshes are handles drawn as full bodies.
            auto dice = std::make_shared<ThemeDiceMeshes>();
            dice->_dice_blank = dice->_dice_regular = dice->_dice_sevens = engine::Mesh::tile(engine::TileShape::full);
            look._dice_meshes = std::move(dice);
            look._dice_meshes_is_set = true;
            return true;
        }));

    // Builds the fill for the two lists that pair a colour with a bloom; the member pointers say
    // which field and flag it sets. They are captured by value because these parameters are gone
    // by the time the fill runs.
    auto bloom_reader = [&](std::shared_ptr<const MaterialAndBloom> ThemeAppearance::*field, bool ThemeAppearance::*flag) {
        return [&, field, flag](ThemeAppearance& look, const json& entry, const std::string& where) {
            const auto color = reader.color(entry, "color", where);
            const auto bloom = reader.number(entry, "bloom", where);
            if (!color || !bloom) return false;
            look.*field = std::make_shared<MaterialAndBloom>(MaterialAndBloom{colour_material(looks, *color), *bloom});
            look.*flag = true;
            return true;
        };
    };
    looks._theme_dice_dots_color_list.clear();
    names(ThemeList::dice_dots_color) =
        reader.list(root, "dice_dots_colors", ThemeList::dice_dots_color,
                    look_reader(looks._theme_dice_dots_color_list,
                                bloom_reader(&ThemeAppearance::_dice_dots_color, &ThemeAppearance::_dice_dots_color_is_set)));
    looks._theme_dice_color_list.clear();
    names(ThemeList::dice_color) = reader.list(
        root, "dice_colors", ThemeList::dice_color,
        look_reader(looks._theme_dice_color_list, bloom_reader(&ThemeAppearance::_dice_color, &ThemeAppearance::_dice_color_is_set)));

    looks._theme_text_color_list.clear();
    names(ThemeList::text_color) = reader.list(
        root, "text_colors", ThemeList::text_color,
        look_reader(looks._theme_text_color_list, [&](ThemeAppearance& look, const json& entry, const std::string& where) {
            const auto color = reader.color(entry, "color", where);
            if (!color) return false;
            look._text_color = std::make_shared<ColorOrNull>(ColorOrNull{*color});
            look._text_color_is_set = true;
            return true;
        }));

    looks._theme_font_list.clear();
    names(ThemeList::font) = reader.list(
        root, "fonts", ThemeList::font,
        look_reader(looks._theme_font_list, [&](ThemeAppearance& look, const json& entry, const std::string& where) {
            const auto file = reader.text(entry, "file", where);
            // No load is tried without a path, and a null font leaves the entry unset.
            engine::FontRef font = file ? engine::load_font(*file) : nullptr;
            if (!font) return false;
            look._text_font = std::move(font);
            look._text_font_is_set = true;
            return true;
        }));

    looks._theme_group_style_list.clear();
    names(ThemeList::group_style) =
        reader.list(root, "group_styles", ThemeList::group_style, [&](const json&, const std::string&) {
            // A default-built style is added for each entry, which keeps the list as long as its
            // names.
            looks._theme_group_style_list.emplace_back();
            return true;
        });

    looks._theme_surface_list.clear();
    names(ThemeList::surface) = reader.list(
        root, "surfaces", ThemeList::surface,
        look_reader(looks._theme_surface_list, [&](ThemeAppearance& look, const json& entry, const std::string& where) {
            if (!entry.contains("atlas")) return true;  // a plain surface sets nothing
            const engine::TextureRef atlas = reader.picture(entry, "atlas", where);
            const auto columns = reader.number(entry, "columns", where);
            const auto rows = reader.number(entry, "rows", where);
            const auto blend = reader.color(entry, "blend", where);
            // Once an atlas is named, the other three fields are required too. Both counts must be
            // at least 1 before the casts cut off fractions (4.7 becomes 4), because the tiling of
            // a material is 1 divided by them.
            if (!atlas || !columns || !rows || !blend || *columns < 1 || *rows < 1) return false;
            auto surface = std::make_shared<ThemeTexture>();
            surface->_texture = engine::Sprite::from_texture(atlas);
            surface->_element_parts = {static_cast<int32_t>(*columns), static_cast<int32_t>(*rows)};
            surface->_blend_color = *blend;
            look._texture = std::move(surface);
            look._texture_is_set = true;
            return true;
        }));

    // Faces and tile materials take only the name from an entry; the default-built elements keep
    // each list as long as its names.
    looks._identifiers_appearance_list.clear();
    names(ThemeList::faces) = reader.list(root, "faces", ThemeList::faces, [&](const json&, const std::string&) {
        looks._identifiers_appearance_list.emplace_back();
        return true;
    });
    looks._tile_materials_list.clear();
    names(ThemeList::tile_materials) =
        reader.list(root, "tile_materials", ThemeList::tile_materials, [&](const json&, const std::string&) {
            looks._tile_materials_list.emplace_back();
            return true;
        });
    return errors;
}

// An unreadable file returns before the parse, which is where the lists are cleared, so looks is
// left as it was.
std::vector<std::string> tile_themes_content_load(const std::filesystem::path& file, TilesAppearance& looks) {
    const std::optional<std::string> text = engine::content::read_file_text(file);
    if (!text) {
        std::vector<std::string> errors;
        // The lists stay empty: every tile keeps its template's look.
        engine::content::report(errors, "TileThemesContent", file.string(), "could not be read");
        return errors;
    }
    // Error lines from the parse carry the bare file name, whereas the line for an unreadable file
    // has the path as it was given.
    return tile_themes_content_parse(*text, file.filename().string(), looks);
}
