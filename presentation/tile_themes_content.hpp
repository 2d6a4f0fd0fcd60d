#pragma once
// The authored theme lists of the tile looks, read from the assets (themes/tile_themes.json, made
// by tools/tile_themes/): one list per theme, each entry with its display name and what it sets:
//   "tile_shapes":      {"name", "full", "half", "quarter"}: the body pictures of a full tile and
//                       of the half and quarter frame pieces
//   "tile_colors":      {"name", "regular", "border"}: colours (r, g, b[, a]) of full tiles outside
//                       the solution's rows and of the frame pieces
//   "dice_shapes", "group_styles", "faces", "tile_materials": {"name"}
//   "dice_dots_colors", "dice_colors": {"name", "color", "bloom"}
//   "text_colors":      {"name", "color"}
//   "fonts":            {"name", "file"}
//   "surfaces":         {"name"[, "atlas", "columns", "rows", "blend"]}: without an atlas the
//                       surface sets nothing
//   "immovable_mark":   the seamless picture laid over tiles that never move
// Pictures and fonts are paths relative to the assets folder. Malformed content never throws: each
// problem is one error line naming the file and the entry; a malformed entry stays in its list as
// an entry that sets nothing (so saved indexes keep pointing at the same entries), and a list
// shorter than its theme's minimum is reported.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TilesAppearance;

// Fills the lists and names of the looks; returns the problems found.
std::vector<std::string> tile_themes_content_load(const std::filesystem::path& file, TilesAppearance& looks);
std::vector<std::string> tile_themes_content_parse(std::string_view text, const std::string& name,
                                                   TilesAppearance& looks);
