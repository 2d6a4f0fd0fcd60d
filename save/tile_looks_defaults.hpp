#pragma once
// The tile looks' default choice in each of the nine theme lists. The looks (TilesAppearance)
// declare these as their own defaults and the saved theme record starts from them, so the two
// cannot drift apart; they live here because the saved data sits below the looks.
#include <cstdint>

struct TileLooksDefaults {
    static constexpr uint32_t _theme_tile_shape_default_index_in_list = 3;
    static constexpr uint32_t _theme_tile_color_default_index_in_list = 7;
    static constexpr uint32_t _theme_dice_shape_default_index_in_list = 0;
    static constexpr uint32_t _theme_dice_dots_color_default_index_in_list = 22;
    static constexpr uint32_t _theme_text_color_default_index_in_list = 3;
    static constexpr uint32_t _theme_font_default_index_in_list = 1;
    static constexpr uint32_t _theme_group_style_default_index_in_list = 0;
    static constexpr uint32_t _theme_surface_default_index_in_list = 6;
    static constexpr uint32_t _theme_dice_color_default_index_in_list = 12;
};
