/*
 * Builds and merges partial looks and turns a look's identifier into texture positions.
 * Constructing a look draws an identifier from one shared generator, which is seeded on first use;
 * combining or renewing a look then overwrites the fresh identifier with the one to be kept. The
 * two texture getters are pure arithmetic on that identifier, so the same look gives the same cell
 * and offset each time.
 */
#include "board/tile_looks.hpp"

#include "engine/clock.hpp"
#include "model/tools_order.hpp"

bool ThemeAppearance::_random_is_initialized = false;
std::unique_ptr<engine::BaseRandom> ThemeAppearance::_random;

ThemeAppearance::ThemeAppearance() : _texture_sub_type_unique_id(texture_sub_type_unique_id_generate_new()) {}

void ThemeAppearance::random_init_if_need() {
    if (_random_is_initialized) return;
    // Only has to differ from run to run: the low 32 bits of the local clock's ticks.
    random_reseed(static_cast<int32_t>(static_cast<uint32_t>(engine::clock().now().ticks())));
}

// Setting the flag here keeps a later random_init_if_need from replacing a chosen seed with the
// clock's.
void ThemeAppearance::random_reseed(int32_t seed) {
    _random = std::make_unique<engine::BaseRandom>(seed);
    _random_is_initialized = true;
}

int32_t ThemeAppearance::texture_sub_type_unique_id_generate_new() {
    random_init_if_need();
    return model::ToolsOrder::random_range_int(*_random, texture_range_min, texture_range_max_plus_one);
}

ThemeAppearanceRef ThemeAppearance::combine(const ThemeAppearance& main, const ThemeAppearance& secondary) {
    auto out = std::make_shared<ThemeAppearance>();
    auto pick = [&](auto field, bool ThemeAppearance::*flag) {
        (*out).*field = main.*flag ? main.*field : secondary.*field;
        (*out).*flag = main.*flag || secondary.*flag;
    };
    // Each field needs its own line with its own flag: a field left out would come out empty and
    // unset in the combined look, and a wrong flag would still compile.
    pick(&ThemeAppearance::_tile_meshes, &ThemeAppearance::_tile_meshes_is_set);
    pick(&ThemeAppearance::_dice_meshes, &ThemeAppearance::_dice_meshes_is_set);
    pick(&ThemeAppearance::_dice_dots_color, &ThemeAppearance::_dice_dots_color_is_set);
    pick(&ThemeAppearance::_dice_color, &ThemeAppearance::_dice_color_is_set);
    pick(&ThemeAppearance::_tile_materials, &ThemeAppearance::_tile_materials_is_set);
    pick(&ThemeAppearance::_face_image, &ThemeAppearance::_face_image_is_set);
    pick(&ThemeAppearance::_face_color, &ThemeAppearance::_face_color_is_set);
    pick(&ThemeAppearance::_text_font, &ThemeAppearance::_text_font_is_set);
    pick(&ThemeAppearance::_text_color, &ThemeAppearance::_text_color_is_set);
    pick(&ThemeAppearance::_text, &ThemeAppearance::_text_is_set);
    pick(&ThemeAppearance::_texture, &ThemeAppearance::_texture_is_set);
    pick(&ThemeAppearance::_dice_sides_materials, &ThemeAppearance::_dice_sides_materials_is_set);
    out->_texture_sub_type_unique_id = main._texture_sub_type_unique_id;
    return out;
}

ThemeAppearanceRef ThemeAppearance::new_with_preserved_uniqueness(const ThemeAppearance& look) {
    auto out = std::make_shared<ThemeAppearance>();
    out->_texture_sub_type_unique_id = look._texture_sub_type_unique_id;
    return out;
}

std::pair<int32_t, int32_t> ThemeAppearance::texture_sub_type_get_by_unique_id() const {
    if (!_texture) return {0, 0};
    const int32_t px = _texture->_element_parts.first, py = _texture->_element_parts.second;
    // An atlas without cells (a content slip) shows its first cell rather than dividing by zero.
    if (px <= 0 || py <= 0) return {0, 0};
    // With 4 by 3 parts, identifier 17 leaves 17 % 12 = 5, which gives x = 5 / 3 = 1 and y = 5 % 3
    // = 2.
    const int32_t r = _texture_sub_type_unique_id % (px * py);
    return {r / py, r % py};
}

// Identifier 1234 gives (0.12, 0.34); the largest, 10000, gives (1, 0).
std::pair<float, float> ThemeAppearance::texture_immovable_get_by_unique_id() const {
    const int32_t id = _texture_sub_type_unique_id;
    const float n = static_cast<float>(texture_points_in_length);
    return {static_cast<float>(id / texture_points_in_length) / n, static_cast<float>(id % texture_points_in_length) / n};
}
