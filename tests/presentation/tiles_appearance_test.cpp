/*
 * Tests how a tile's look is layered out of theme entries and per-row colours, how a theme choice
 * is applied, recorded and restored, and how theme content is parsed. Looks are first combined
 * field by field, then hues are placed for the rows, then the combined result is read back from a
 * tile's renderer and label. The composition and choice tests work on the looks, saved data and
 * scene of LooksFixture; the others build their own TilesAppearance. Tests that make tiles call
 * identifiers_init first, so that row indexes have looks to resolve to.
 */
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/assets.hpp"
#include "engine/redraw.hpp"
#include "presentation/tile_themes_content.hpp"
#include "tile_looks_fixture.hpp"

namespace looks_test {
namespace {

// ---------------------------------------------------------------- looks

TEST(ThemeAppearanceCombine, TheEarlierLookWinsFieldByFieldAndKeepsItsIdentifier) {
    // The two looks overlap on purpose: both set the text colour and the face image, secondary
    // alone sets the font, and neither sets the texture. That covers a conflict, a conflict
    // against an empty value, a gap filled from below and a field that stays unset.
    auto font = std::make_shared<engine::Font>();
    auto main = look_with([](ThemeAppearance& l) {
        l._text_color = std::make_shared<ColorOrNull>(ColorOrNull{{1, 0, 0, 1}}), l._text_color_is_set = true;
        l._face_image_is_set = true;  // set, but to nothing
    });
    auto secondary = look_with([&](ThemeAppearance& l) {
        l._text_color = std::make_shared<ColorOrNull>(ColorOrNull{{0, 0, 1, 1}}), l._text_color_is_set = true;
        l._text_font = font, l._text_font_is_set = true;
        l._face_image = std::make_shared<engine::Sprite>(), l._face_image_is_set = true;
    });
    const ThemeAppearanceRef both = ThemeAppearance::combine(*main, *secondary);
    // Pointer equality, so the combined look must share main's colour object rather than hold an
    // equal copy.
    EXPECT_EQ(both->_text_color, main->_text_color);
    EXPECT_EQ(both->_text_font, font);
    EXPECT_TRUE(both->_face_image_is_set);
    // Each field carries a separate "is set" flag because a null pointer alone can't tell "set to
    // nothing" from "not set". If combine tested the pointer instead of the flag, secondary's
    // sprite would show through here.
    EXPECT_EQ(both->_face_image, nullptr);  // a set empty value still wins
    EXPECT_FALSE(both->_texture_is_set);
    EXPECT_EQ(both->_texture_sub_type_unique_id, main->_texture_sub_type_unique_id);
    // Where combine takes the identifier of its first argument, this call carries over the one of
    // the look it is given.
    EXPECT_EQ(ThemeAppearance::new_with_preserved_uniqueness(*secondary)->_texture_sub_type_unique_id,
              secondary->_texture_sub_type_unique_id);
}

// One identifier yields both results. The cell is id modulo columns * rows, counted down the rows
// and then across the columns: 4711 on a 3 by 2 atlas gives 1, which is column 1 / 2 = 0 and row 1
// % 2 = 1. The offset splits the same id by hundreds: 4711 / 100 = 47 and 4711 % 100 = 11, giving
// 0.47 and 0.11.
TEST(ThemeAppearanceIdentifier, PicksTheAtlasCellAndTheImmovableOffset) {
    struct Case {
        int32_t id, columns, rows;
        std::pair<int32_t, int32_t> cell;
        std::pair<float, float> offset;
    };
    // The rows include the edges: 10000, the largest identifier, gives an offset of exactly 1.0;
    // 99 stays below the first hundred, so its x offset is 0; a 1 by 1 atlas has a single cell
    // whatever the id; and 7 lands in the last cell of a 4 by 2 atlas.
    const Case cases[] = {
        {4711, 3, 2, {0, 1}, {0.47f, 0.11f}}, {100, 3, 2, {2, 0}, {0.01f, 0.0f}}, {10000, 4, 2, {0, 0}, {1.0f, 0.0f}},
        {99, 1, 1, {0, 0}, {0.0f, 0.99f}},    {7, 4, 2, {3, 1}, {0.0f, 0.07f}},
    };
    for (const Case& c : cases) {
        ThemeAppearance look;
        look._texture_sub_type_unique_id = c.id;
        // The sprite may be null here, since both lookups need no more than the identifier and the
        // grid size.
        look._texture = std::make_shared<ThemeTexture>(ThemeTexture{nullptr, {c.columns, c.rows}, {}});
        EXPECT_EQ(look.texture_sub_type_get_by_unique_id(), c.cell) << c.id;
        EXPECT_FLOAT_EQ(look.texture_immovable_get_by_unique_id().first, c.offset.first) << c.id;
        EXPECT_FLOAT_EQ(look.texture_immovable_get_by_unique_id().second, c.offset.second) << c.id;
    }
    // Generated identifiers are random, so the range is checked over many draws. Both ends are
    // allowed: 1 to 10000 inclusive.
    for (int i = 0; i < 2000; ++i) {
        const int32_t id = ThemeAppearance::texture_sub_type_unique_id_generate_new();
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 10000);
    }
}

// ---------------------------------------------------------------- per-row colours

TEST(PerRowColours, SeparationsFollowTheRowCount) {
    // Each value is 1 / (3n) rounded to four places plus 0.0001. For n = 2 that is 0.1667 + 0.0001
    // = 0.1668. With n hues kept this far apart, about a third of the circle is spoken for, which
    // leaves room for random placement.
    const float expected[] = {0.3334f, 0.1668f, 0.1112f, 0.0834f, 0.0668f, 0.0557f, 0.0477f, 0.0418f};
    for (int n = 1; n <= 8; ++n) EXPECT_FLOAT_EQ(TilesAppearance::hue_separation_for(n), expected[n - 1]) << n;
}

// Distance around the circle between two hues.
float circle_distance(float a, float b) {
    // The hue scale wraps at 1, so the shorter way round counts. For 0.95 and 0.05 the plain
    // difference is 0.9, but the distance is 1 - 0.9 = 0.1.
    const float d = std::fabs(a - b);
    return std::min(d, 1.0f - d);
}

// Runs every board size from 1 to 9 with four seeds, one of them negative. Two instances are given
// the same size and seed, and must agree on both the row mapping and the colours, which shows that
// the seed alone fixes the result.
TEST(PerRowColours, EveryRowGetsABrightWellSeparatedColourFixedByTheSeed) {
    for (int n = 1; n <= 9; ++n)
        for (int seed : {1, 77, 123456, -5}) {
            TilesAppearance a, b;
            a.identifiers_init(n, seed);
            b.identifiers_init(n, seed);
            ASSERT_EQ(a._theme_current_identifiers_look_list.size(), static_cast<size_t>(n));
            std::set<int32_t> working;
            std::vector<float> hues;
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(a._map_original_identifiers_to_working_identifiers[k], b._map_original_identifiers_to_working_identifiers[k]);
                // A set drops duplicates, so its final size equals n just when no two rows were
                // mapped to the same look.
                working.insert(a._map_original_identifiers_to_working_identifiers[k]);
                const ThemeAppearance& look = *a._theme_current_identifiers_look_list[static_cast<size_t>(k)];
                EXPECT_TRUE(look._tile_materials_is_set);
                // A row's look must set nothing but its materials. Any other field set here would
                // hide the player's text colour, font or surface, because the row's look comes
                // before those in the order of composition.
                EXPECT_FALSE(look._text_color_is_set || look._texture_is_set || look._tile_meshes_is_set);
                EXPECT_EQ(look._tile_materials->_border, nullptr);
                const engine::Material& m = *look._tile_materials->_regular;
                const engine::Color c = m.get_color("ColorBase");
                EXPECT_EQ(c, b._theme_current_identifiers_look_list[static_cast<size_t>(k)]->_tile_materials->_regular->get_color("ColorBase"));
                EXPECT_FLOAT_EQ(c.a, 1.0f);
                EXPECT_FLOAT_EQ(m.get_float("Smoothness"), 0.65f);
                // White with zero alpha is the state of an unused overlay slot, so a fresh row
                // material starts with no mark and no surface on it.
                EXPECT_EQ(m.get_color("Color01"), (engine::Color{1, 1, 1, 0}));
                EXPECT_TRUE(m._enable_instancing);
                float h = 0, s = 0, v = 0;
                // Hue, saturation and value are recovered from the stored RGB colour, so they
                // carry float rounding. The small margins in the bounds below, and the 2e-3
                // allowed on the hue distance, absorb it.
                engine::Color::rgb_to_hsv(c, h, s, v);
                EXPECT_GE(s, 0.5f - 1e-4f);
                EXPECT_LT(s, 1.0f + 1e-4f);
                EXPECT_GE(v, 0.85f - 1e-4f);
                hues.push_back(h);
            }
            EXPECT_EQ(working.size(), static_cast<size_t>(n)) << "the rows' looks are a permutation";
            const float s = TilesAppearance::hue_separation_for(n);
            // Compares each pair once, including pairs that are neighbours across 0, which is why
            // the distance is measured around the circle.
            for (size_t i = 0; i < hues.size(); ++i)
                for (size_t j = i + 1; j < hues.size(); ++j)
                    EXPECT_GE(circle_distance(hues[i], hues[j]), s - 2e-3f) << "n " << n << " seed " << seed;
        }
    TilesAppearance one;
    // A single row has one possible mapping, so the shuffle must leave row 0 on look 0. With no
    // rows at all the list is empty and even index 0 is invalid.
    one.identifiers_init(1, 42);
    EXPECT_EQ(one._map_original_identifiers_to_working_identifiers.at(0), 0);
    TilesAppearance none;
    none.identifiers_init(0, 42);
    EXPECT_TRUE(none._theme_current_identifiers_look_list.empty());
    EXPECT_FALSE(none.identifier_is_valid(0));
}

// Hue 1.0 and hue 0.0 are the same colour, so a draw that rounds up to 1.0 has to be stored as
// 0.0. Stored as 1.0 it would look far from 0 to code comparing plain numbers, and two rows could
// end up with one colour.
TEST(PerRowColours, AFirstDrawThatRoundsToOneGivesHueZero) {
    // One row draws nothing before its hue: find a seed whose first draw rounds up to 1.0.
    int32_t seed = 0;
    while (seed < 2'000'000 && engine::BaseRandom(seed).next_double() < 0.99995) ++seed;
    // Stops the test if the search ran out without a hit. About one seed in 20,000 starts with a
    // draw of 0.99995 or more, so two million candidates are ample.
    ASSERT_LT(seed, 2'000'000);
    // The search used temporary generators, so this one starts afresh and its first draw is the
    // high value that was found.
    engine::BaseRandom random(seed);
    std::set<float> hues;
    int32_t count = 1;
    TilesAppearance::random_primary_normalized_hue_with_separation(random, hues, 0.3334f, count);
    EXPECT_EQ(hues, (std::set<float>{0.0f}));
}

TEST(PerRowColours, HuePlacementKeepsItsDistanceFromTheFirstHue) {
    engine::BaseRandom random(9);
    for (int trial = 0; trial < 200; ++trial) {
        std::set<float> hues{0.0f};
        int32_t count = 1;
        TilesAppearance::random_primary_normalized_hue_with_separation(random, hues, 0.1668f, count);
        // The count says how many hues remain to be placed. It is passed by reference and drops by
        // one for the hue that was added.
        EXPECT_EQ(count, 0);
        ASSERT_EQ(hues.size(), 2u);
        const float second = *hues.rbegin();
        EXPECT_GE(second, 0.1668f);
        EXPECT_LT(second, 0.8332f + 1e-4f);
    }
}

// A new hue is drawn uniformly over every place left free, the stretch across 0 included: over a
// fixed seed every free stretch is reached in proportion to its width, and nothing else.
TEST(PerRowColours, HuePlacementReachesEveryFreePlaceEvenly) {
    struct Case {
        std::set<float> placed;
        float separation;
        std::vector<std::pair<float, float>> free;  // stretches, the one across 0 split at 1
    };
    // The free stretches are what is left after cutting the separation on both sides of each
    // placed hue. In the third case 0.4 and 0.5 are exactly 0.1 apart, so nothing is free between
    // them, and the hue at 0.05 blocks everything from 0.95 through 0 to 0.15.
    const Case cases[] = {
        {{0.0f, 0.5f}, 0.1f, {{0.1f, 0.4f}, {0.6f, 0.9f}}},
        {{0.3f, 0.6f}, 0.1f, {{0.0f, 0.2f}, {0.4f, 0.5f}, {0.7f, 1.0f}}},
        {{0.05f, 0.4f, 0.5f}, 0.1f, {{0.15f, 0.3f}, {0.6f, 0.95f}}},
    };
    constexpr int draws = 6000;
    // At most 24 bins cover the free width of any case (0.6 / 0.025), so each should receive about
    // 250 of the 6000 draws. An empty bin therefore means a place that can't be reached, not bad
    // luck.
    constexpr float bin = 0.025f;
    for (const Case& c : cases) {
        engine::BaseRandom random(2024);
        float total = 0;
        for (const auto& [from, to] : c.free) total += to - from;
        std::vector<int> in_stretch(c.free.size(), 0);
        std::map<int, int> bins;
        for (int i = 0; i < draws; ++i) {
            // Every draw starts from the same placed hues. Keeping the new ones would shrink the
            // free stretches and change the proportions being measured.
            std::set<float> hues = c.placed;
            int32_t count = 1;
            TilesAppearance::random_primary_normalized_hue_with_separation(random, hues, c.separation, count);
            ASSERT_EQ(hues.size(), c.placed.size() + 1);
            // The set is sorted and doesn't tell which hue was added last, so the new one is found
            // as the value that wasn't placed before. Exact comparison works because the placed
            // values are copied unchanged.
            float hue = -1;
            for (float h : hues)
                if (!c.placed.count(h)) hue = h;
            bool inside = false;
            for (size_t k = 0; k < c.free.size(); ++k)
                if (hue >= c.free[k].first - 1e-4f && hue <= c.free[k].second + 1e-4f) ++in_stretch[k], inside = true;
            ASSERT_TRUE(inside) << "hue " << hue << " is too close to a placed one";
            ++bins[static_cast<int>(hue / bin)];
        }
        for (size_t k = 0; k < c.free.size(); ++k) {
            const float width = c.free[k].second - c.free[k].first;
            // A stretch's share of the draws should match its share of the free width. In the
            // second case the widths 0.2, 0.1 and 0.3 add up to 0.6, so the shares are about 0.33,
            // 0.17 and 0.5. Choosing a stretch first and a place second would give a third to each
            // and fail.
            EXPECT_NEAR(static_cast<float>(in_stretch[k]) / draws, width / total, 0.03f)
                << "stretch " << c.free[k].first << " to " << c.free[k].second;
            // Every bin wholly inside the stretch is reached.
            for (float b = c.free[k].first; b + bin <= c.free[k].second + 1e-4f; b += bin)
                EXPECT_GT(bins[static_cast<int>((b + bin / 2) / bin)], 0) << "no hue near " << b;
        }
    }
}

// ---------------------------------------------------------------- composition

using Composition = LooksFixture;

// Covers the three kinds of tile: one inside the rows, one whose row index 8 is past a board of
// three, and a frame piece with index -1. The first gets its row's look, the second falls back to
// the chosen tile colour, and the frame takes the border material.
TEST_F(Composition, EachTileTakesItsRowColourOrTheTileColourThenTextColourFontAndSurface) {
    looks->identifiers_init(3, 7);
    TileControl& row = make_tile("5", 1);
    TileControl& outside = make_tile("5", 8);  // not a row of this board
    TileControl& half = make_tile("border", -1, TileMeshType::Half);
    // Row looks are reached in two steps, from the row index through the map to the position in
    // the look list. Indexing the list with the row number directly would read another row's
    // colour whenever the seed shuffles them.
    const engine::Color row_colour =
        looks->_theme_current_identifiers_look_list[static_cast<size_t>(looks->_map_original_identifiers_to_working_identifiers[1])]
            ->_tile_materials->_regular->get_color("ColorBase");
    const auto& tile_colour = *looks->_theme_tile_color_list[TilesAppearance::_theme_tile_color_default_index_in_list]->_tile_materials;

    EXPECT_EQ(body_colour(row), row_colour);
    EXPECT_EQ(body_colour(outside), tile_colour._regular->get_color("ColorBase"));
    EXPECT_EQ(half._mesh_renderer->material(), tile_colour._border);  // the frame's own material, not a copy
    EXPECT_EQ(half._mesh_filter->mesh(), engine::Mesh::tile(engine::TileShape::half));
    const engine::Color text = looks->_theme_text_color_list[TilesAppearance::_theme_text_color_default_index_in_list]->_text_color->_color;
    EXPECT_EQ(row._text_label->color(), text);
    EXPECT_EQ(row._text_label->font(), fonts[TilesAppearance::_theme_font_default_index_in_list]);
    EXPECT_NE(half._text_label->color(), text) << "a frame piece takes no text colour";
    EXPECT_EQ(half._text_label->font(), nullptr);

    // A shape entry that sets materials hides every colour below it.
    looks->from_ui_theme_change_tiles_shapes(1);
    EXPECT_EQ(body_colour(row), shape_regular);
    EXPECT_EQ(body_colour(outside), shape_regular);
}

// Every layer below may set the same field; the one earliest in the order wins: tile shape, then
// the row's look (or the tile colour for a tile outside the rows), then text colour, font and
// surface. A row tile never takes the tile colour, an outside tile never a row's look.
TEST_F(Composition, WhereLooksOverlapTheEarlierInTheOrderWins) {
    looks->identifiers_init(2, 3);
    const int32_t working = looks->_map_original_identifiers_to_working_identifiers[0];
    // The enum values double as indexes into layer and layer_names, and as the k that each field
    // encodes in its value, so the three have to stay in the same order.
    enum Layer { shape, row, tile_colour, text_colour, font, surface, layers_amount };
    const char* layer_names[] = {"shape", "row", "tile colour", "text colour", "font", "surface"};
    std::array<ThemeAppearanceRef, layers_amount> layer;
    // Puts the test looks where composition will pick them up: at the default index of each theme
    // list, which is the current choice here, and at the position row 0 maps to. The update at the
    // end recomposes the existing tiles, so the two tiles are reused for every combination.
    auto install = [&] {
        looks->_theme_tile_shape_list[TilesAppearance::_theme_tile_shape_default_index_in_list] = layer[shape];
        looks->_theme_current_identifiers_look_list[static_cast<size_t>(working)] = layer[row];
        looks->_theme_tile_color_list[TilesAppearance::_theme_tile_color_default_index_in_list] = layer[tile_colour];
        looks->_theme_text_color_list[TilesAppearance::_theme_text_color_default_index_in_list] = layer[text_colour];
        looks->_theme_font_list[TilesAppearance::_theme_font_default_index_in_list] = layer[font];
        looks->_theme_surface_list[TilesAppearance::_theme_surface_default_index_in_list] = layer[surface];
        looks->update_tile_appearance_all();
    };
    // Layer k's value of each field, and which layer a tile shows (-1: none).
    std::vector<engine::MeshRef> meshes;
    std::vector<engine::FontRef> layer_fonts;
    for (int k = 0; k < layers_amount; ++k) {
        meshes.push_back(std::make_shared<engine::Mesh>());
        layer_fonts.push_back(std::make_shared<engine::Font>());
    }
    // Encodes a layer number as a colour channel: layer 2 becomes 0.3, and the readers below turn
    // it back with round(0.3 * 10) - 1 = 2. Counting from one keeps layer 0 (0.1) apart from a
    // channel that is zero, which reads as -1.
    auto shade = [](int k) { return static_cast<float>(k + 1) / 10.0f; };
    struct Field {
        const char* name;
        std::function<void(ThemeAppearance&, int)> set;
        std::function<int(const TileControl&)> shown;
    };
    // Turns an object back into its layer number by identity. This works because every layer was
    // given a mesh and a font object of its own.
    auto found = [](const auto& values, const auto& value) {
        for (size_t k = 0; k < values.size(); ++k)
            if (values[k] == value) return static_cast<int>(k);
        return -1;
    };
    const Field fields[] = {
        {"meshes",
         [&](ThemeAppearance& l, int k) {
             l._tile_meshes = std::make_shared<ThemeTileMeshes>(ThemeTileMeshes{meshes[static_cast<size_t>(k)], nullptr, nullptr});
             l._tile_meshes_is_set = true;
         },
         [&](const TileControl& t) { return found(meshes, t._mesh_filter->mesh()); }},
        {"tile materials",
         [&](ThemeAppearance& l, int k) {
             l._tile_materials = std::make_shared<ThemeTileColors>(ThemeTileColors{colour_material({shade(k), 0.5f, 0.5f}), nullptr});
             l._tile_materials_is_set = true;
         },
         [&](const TileControl& t) { return static_cast<int>(std::lround(body_colour(t).r * 10.0f)) - 1; }},
        {"text colour",
         [&](ThemeAppearance& l, int k) {
             l._text_color = std::make_shared<ColorOrNull>(ColorOrNull{{shade(k), 0, 0, 1}});
             l._text_color_is_set = true;
         },
         [&](const TileControl& t) { return static_cast<int>(std::lround(t._text_label->color().r * 10.0f)) - 1; }},
        {"font",
         [&](ThemeAppearance& l, int k) { l._text_font = layer_fonts[static_cast<size_t>(k)], l._text_font_is_set = true; },
         [&](const TileControl& t) { return found(layer_fonts, t._text_label->font()); }},
        {"surface",
         [&](ThemeAppearance& l, int k) {
             l._texture = std::make_shared<ThemeTexture>(ThemeTexture{atlas, {1, 1}, {1, 1, 1, shade(k)}});
             l._texture_is_set = true;
         },
         [&](const TileControl& t) {
             return static_cast<int>(std::lround(t._mesh_renderer->material()->get_color("Color01").a * 10.0f)) - 1;
         }},
    };
    TileControl& row_tile = make_tile("5", 0);
    TileControl& outside_tile = make_tile("5", 8);
    struct Kind {
        const char* name;
        TileControl* tile;
        std::array<Layer, 5> order;
        Layer never;
    };
    // The last member is the layer that must have no effect on that kind of tile: the tile colour
    // for a row tile, a row's look for an outside tile.
    const Kind kinds[] = {
        {"row tile", &row_tile, {shape, row, text_colour, font, surface}, tile_colour},
        {"outside tile", &outside_tile, {shape, tile_colour, text_colour, font, surface}, row},
    };
    for (const Field& field : fields)
        for (const Kind& kind : kinds)
            for (size_t first = 0; first < kind.order.size(); ++first) {
                // Starts with blank looks, then sets the field in every layer from position first
                // onwards, so the expected winner is exactly that position. For a row tile with
                // first = 2, shape and row are blank while text colour, font and surface all offer
                // a value, and text colour must win.
                for (auto& l : layer) l = std::make_shared<ThemeAppearance>();
                for (size_t k = first; k < kind.order.size(); ++k) field.set(*layer[kind.order[k]], kind.order[k]);
                // The excluded layer offers a value in every round. If a row tile wrongly took the
                // tile colour, it would show 2 instead of the expected layer.
                field.set(*layer[kind.never], kind.never);
                // The surface shows only on a material: the last layer gives one.
                if (std::string(field.name) == "surface") {
                    layer[surface]->_tile_materials = std::make_shared<ThemeTileColors>(ThemeTileColors{colour_material({0, 0, 0}), nullptr});
                    layer[surface]->_tile_materials_is_set = true;
                }
                install();
                EXPECT_EQ(field.shown(*kind.tile), kind.order[first])
                    << field.name << ", " << kind.name << ", set from the " << layer_names[kind.order[first]] << " on";
            }
}

// A tile's material has two overlay slots. The immovable mark takes slot 01 and pushes the surface
// into 02; without a mark the surface moves up into 01. Surface option 0 stands for a plain tile
// and fills no slot.
TEST_F(Composition, OverlaySlotsHoldTheImmovableMarkAndTheSurfaceCell) {
    looks->identifiers_init(2, 3);
    struct Case {
        const char* what;
        std::string cell;
        uint32_t surface;
        bool slot1_mark, slot1_surface, slot2_surface;
    };
    const Case cases[] = {
        {"immovable, surface", "immovable_5", 3, true, false, true},
        {"movable, surface", "5", 3, false, true, false},
        {"immovable, plain", "immovable_5", 0, true, false, false},
        {"movable, plain", "5", 0, false, false, false},
    };
    for (const Case& c : cases) {
        looks->from_ui_theme_change_surface(static_cast<int32_t>(c.surface));
        TileControl& tile = make_tile(c.cell, 0);
        const engine::Material& m = *tile._mesh_renderer->material();
        // The expected offsets come from the tile's own identifier, which is random, so they are
        // computed here rather than written down.
        const auto [ox, oy] = tile._theme_appearance->texture_immovable_get_by_unique_id();
        const auto [cx, cy] = tile._theme_appearance->texture_sub_type_get_by_unique_id();
        if (c.slot1_mark) {
            EXPECT_EQ(m.get_texture("Texture01"), mark->texture) << c.what;
            EXPECT_EQ(m.get_color("Color01"), (engine::Color{0, 0, 0, 0.65f})) << c.what;
            EXPECT_EQ(m.get_vector("Offset01").x, ox) << c.what;
            EXPECT_EQ(m.get_vector("Offset01").y, oy) << c.what;
            EXPECT_EQ(m.get_vector("Tilling01").x, 1.0f) << c.what;
        }
        const std::string surface_slot = c.slot1_surface ? "01" : c.slot2_surface ? "02" : "";
        if (!surface_slot.empty()) {
            EXPECT_EQ(m.get_texture("Texture" + surface_slot), atlas->texture) << c.what;
            EXPECT_EQ(m.get_color("Color" + surface_slot), (engine::Color{1, 1, 1, 0.5f})) << c.what;
            // The surface atlas has 3 columns and 2 rows, so a cell measures 1/3 by 1/2 and starts
            // at (cx / 3, cy / 2). Identifier 4711, for example, picks cell (0, 1) and thus the
            // offset (0, 0.5).
            EXPECT_FLOAT_EQ(m.get_vector("Offset" + surface_slot).x, static_cast<float>(cx) / 3.0f) << c.what;
            EXPECT_FLOAT_EQ(m.get_vector("Offset" + surface_slot).y, static_cast<float>(cy) / 2.0f) << c.what;
            EXPECT_FLOAT_EQ(m.get_vector("Tilling" + surface_slot).x, 1.0f / 3.0f) << c.what;
            EXPECT_FLOAT_EQ(m.get_vector("Tilling" + surface_slot).y, 0.5f) << c.what;
        }
        // Slots left unused have to be empty in both texture and alpha, so that no earlier mark or
        // surface stays visible on the tile.
        for (const char* slot : {"01", "02"}) {
            const bool filled = (std::string(slot) == "01" && (c.slot1_mark || c.slot1_surface)) ||
                                (std::string(slot) == "02" && c.slot2_surface);
            if (filled) continue;
            EXPECT_EQ(m.get_texture(std::string("Texture") + slot), nullptr) << c.what << " slot " << slot;
            EXPECT_EQ(m.get_color(std::string("Color") + slot), (engine::Color{1, 1, 1, 0})) << c.what << " slot " << slot;
        }
    }
}

// The identifier decides which atlas cell and mark offset a tile shows, so it has to survive
// recomposition; otherwise every theme change would shuffle the pattern on each tile.
TEST_F(Composition, ATileKeepsItsIdentifierAcrossThemeChangesAndClearedTilesAreLeftAlone) {
    looks->identifiers_init(2, 3);
    TileControl& tile = make_tile("5", 0);
    const int32_t id = tile._theme_appearance->_texture_sub_type_unique_id;
    const engine::MaterialRef before = tile._mesh_renderer->material();
    looks->from_ui_theme_change_surface(2);
    EXPECT_EQ(tile._theme_appearance->_texture_sub_type_unique_id, id);
    EXPECT_NE(tile._mesh_renderer->material(), before) << "a fresh material per application";
    // Copies of one template are different tiles with identifiers of their own.
    std::set<int32_t> ids;
    for (int i = 0; i < 20; ++i)
        ids.insert(scene.instantiate_local(tile.object(), nullptr, {}, {}).get_component<TileControl>()->_theme_appearance->_texture_sub_type_unique_id);
    // Identifiers are drawn at random from 10,000 values and may collide, so the test asks for
    // more than 15 distinct ones out of 20 instead of all 20.
    EXPECT_GT(ids.size(), 15u);

    // A theme change alone (nothing moving) is drawn.
    engine::redraw::reset();
    looks->from_ui_theme_change_text_color(1);
    EXPECT_TRUE(engine::redraw::pending());

    // Once the registry is cleared, a theme change no longer reaches the tile, and it keeps the
    // very material it had.
    looks->theme_keeper_clear_all();
    const engine::MaterialRef kept = tile._mesh_renderer->material();
    looks->from_ui_theme_change_surface(3);
    EXPECT_EQ(tile._mesh_renderer->material(), kept);
}

// A tile destroyed behind the registry's back (its object removed, not through TileControl::destroy)
// stays listed, but its entry reads empty: a theme change skips it and recomposes every tile after
// it. (Touching the freed tile is what the sanitizer runs of this test catch.)
TEST_F(Composition, ADestroyedTileIsSkippedNotTouched) {
    // The frame piece and the tile with row index 8 both go into the list without identifiers, in
    // order of creation. Destroying the first leaves a dead entry in front of a live one, so a
    // loop that stopped at the dead entry would be noticed.
    looks->identifiers_init(2, 3);
    TileControl& border = make_tile("border", -1, TileMeshType::Quarter);
    TileControl& row_tile = make_tile("5", 0);
    TileControl& outside = make_tile("5", 8);  // listed without an identifier, after the border
    border.object().destroy();
    // The object is removed by these scene steps, not by destroy() itself, so both have to run
    // before the registry is examined.
    scene.run_destruction();
    scene.run_end_of_frame();
    ASSERT_EQ(looks->_tiles_control_without_identifiers.size(), 2u);
    EXPECT_TRUE(looks->_tiles_control_without_identifiers.front().is_gone());

    const ThemeAppearance* row_look = row_tile._theme_appearance.get();
    const ThemeAppearance* outside_look = outside._theme_appearance.get();
    looks->from_ui_theme_change_text_color(2);
    const engine::Color text = looks->_theme_text_color_list[2]->_text_color->_color;
    EXPECT_NE(row_tile._theme_appearance.get(), row_look);
    EXPECT_NE(outside._theme_appearance.get(), outside_look) << "the tile listed after the destroyed one";
    EXPECT_EQ(row_tile._text_label->color(), text);
    EXPECT_EQ(outside._text_label->color(), text);
}

// ---------------------------------------------------------------- theme choices

using ThemeChoices = LooksFixture;

// Each theme's drop-down handler and the saved choice it records.
struct ThemeHandler {
    TilesAppearance::ThemeList list;
    void (TilesAppearance::*handler)(int32_t);
    uint32_t (PersistentDataController::*saved_choice)() const;
};
// Two tests walk this table. List, handler and getter of an entry must belong to the same theme,
// or a test would compare the choice of one theme with the saved value of another.
const ThemeHandler theme_handlers[] = {
    {TilesAppearance::ThemeList::tile_shape, &TilesAppearance::from_ui_theme_change_tiles_shapes,
     &PersistentDataController::get_theme_tiles_shape},
    {TilesAppearance::ThemeList::tile_color, &TilesAppearance::from_ui_theme_change_tiles_colors,
     &PersistentDataController::get_theme_tiles_color},
    {TilesAppearance::ThemeList::dice_shape, &TilesAppearance::from_ui_theme_change_dice_shape,
     &PersistentDataController::get_theme_dice_shape},
    {TilesAppearance::ThemeList::dice_dots_color, &TilesAppearance::from_ui_theme_change_dice_dots_color,
     &PersistentDataController::get_theme_dice_dots_colors},
    {TilesAppearance::ThemeList::text_color, &TilesAppearance::from_ui_theme_change_text_color,
     &PersistentDataController::get_theme_text_color},
    {TilesAppearance::ThemeList::font, &TilesAppearance::from_ui_theme_change_font,
     &PersistentDataController::get_theme_font},
    {TilesAppearance::ThemeList::group_style, &TilesAppearance::from_ui_theme_change_group_style,
     &PersistentDataController::get_theme_group_style},
    {TilesAppearance::ThemeList::surface, &TilesAppearance::from_ui_theme_change_surface,
     &PersistentDataController::get_theme_surface},
    {TilesAppearance::ThemeList::dice_color, &TilesAppearance::from_ui_theme_change_dice_color,
     &PersistentDataController::get_theme_dice_colors},
};

// Choosing the current option again still clicks and rebuilds the look, but must not mark the
// saved data as changed. Choosing a different one applies it and marks the data dirty.
TEST_F(ThemeChoices, EveryHandlerClicksAppliesRecomposesAndRecordsWithoutWriting) {
    looks->identifiers_init(2, 5);
    TileControl& tile = make_tile("5", 0);
    for (const ThemeHandler& c : theme_handlers) {
        // The option already chosen: a click and a recomposition, the saved data stays clean.
        const uint32_t current = looks->current_index(c.list);
        ThemeAppearance* look_before = tile._theme_appearance.get();
        int clicks_before = clicks;
        (looks->*c.handler)(static_cast<int32_t>(current));
        EXPECT_EQ(clicks, clicks_before + 1) << TilesAppearance::list_name(c.list);
        EXPECT_NE(tile._theme_appearance.get(), look_before) << TilesAppearance::list_name(c.list);
        EXPECT_FALSE(saved._persistent_data->_is_dirty) << TilesAppearance::list_name(c.list);

        // Another option: applied at once, recorded, not written.
        if (looks->list_length(c.list) < 2) continue;  // the one dice shape, the one group style
        // Gives an option that differs from the current one in any list with at least two entries:
        // 1 when the current index is 0, otherwise 0.
        const uint32_t other = current == 0 ? 1 : 0;
        look_before = tile._theme_appearance.get();
        (looks->*c.handler)(static_cast<int32_t>(other));
        EXPECT_EQ(looks->current_index(c.list), other) << TilesAppearance::list_name(c.list);
        EXPECT_EQ((saved.*c.saved_choice)(), other) << TilesAppearance::list_name(c.list);
        EXPECT_NE(tile._theme_appearance.get(), look_before) << TilesAppearance::list_name(c.list);
        EXPECT_TRUE(saved._persistent_data->_is_dirty) << TilesAppearance::list_name(c.list);
        // Reset for the next entry of the table, whose first half expects clean data.
        saved._persistent_data->_is_dirty = false;
    }
    // The text colour shows on the tile at once.
    looks->from_ui_theme_change_text_color(2);
    EXPECT_EQ(tile._text_label->color(), looks->_theme_text_color_list[2]->_text_color->_color);
}

// Dice dots and dice colour each bring a bloom strength, but there is a single bloom setting.
// After a load with both saved, the dice colour's 1.2 applies rather than the dots' 0.3; from then
// on each choice overwrites the other's value.
TEST_F(ThemeChoices, TheBloomFollowsTheDiceChoiceMadeLast) {
    saved.record_theme_dice_dots_colors(3, false);
    saved.record_theme_dice_colors(12, false);
    looks->init();
    EXPECT_FLOAT_EQ(looks->_post_processing->bloom_intensity(), 1.2f);
    engine::redraw::reset();
    looks->from_ui_theme_change_dice_dots_color(3);
    EXPECT_FLOAT_EQ(looks->_post_processing->bloom_intensity(), 0.3f);
    EXPECT_TRUE(engine::redraw::pending()) << "a new glow is a new picture";
    looks->from_ui_theme_change_dice_color(5);
    EXPECT_FLOAT_EQ(looks->_post_processing->bloom_intensity(), 0.5f);
}

// A saved choice that does not fit its list (a damaged save, or a themes file that did not load)
// falls back for this run only: the player's choice stays in the saved data, untouched.
TEST_F(ThemeChoices, SavedIndexesThatDoNotFitFallBackInMemoryAndStaySaved) {
    using P = PersistentDataController;
    struct Case {
        List list;
        void (P::*record)(uint32_t, bool);
        uint32_t (P::*get)() const;
        uint32_t fallback;
    };
    // Each fallback is the default index of its list, provided the list is long enough to hold it.
    const Case cases[] = {
        {List::tile_shape, &P::record_theme_tiles_shape, &P::get_theme_tiles_shape, 3},
        {List::tile_color, &P::record_theme_tiles_color, &P::get_theme_tiles_color, 7},
        {List::dice_shape, &P::record_theme_dice_shape, &P::get_theme_dice_shape, 0},
        {List::dice_dots_color, &P::record_theme_dice_dots_colors, &P::get_theme_dice_dots_colors, 22},
        {List::text_color, &P::record_theme_text_color, &P::get_theme_text_color, 3},
        {List::font, &P::record_theme_font, &P::get_theme_font, 1},
        {List::group_style, &P::record_theme_group_style, &P::get_theme_group_style, 0},
        {List::surface, &P::record_theme_surface, &P::get_theme_surface, 6},
        {List::dice_color, &P::record_theme_dice_colors, &P::get_theme_dice_colors, 12},
    };
    // 4000000000 fits in an unsigned 32-bit index but exceeds the signed maximum of 2147483647. It
    // would turn negative in a signed comparison and could slip past a plain upper-bound check.
    for (const Case& c : cases) (saved.*c.record)(4000000000u, false);
    // Recording the bad values touches the saved data, so the flag is cleared here to make the
    // later check speak for init() alone.
    saved._persistent_data->_is_dirty = false;
    engine::log::clear_capture();
    looks->init();
    for (const Case& c : cases) {
        EXPECT_EQ(looks->current_index(c.list), c.fallback) << TilesAppearance::list_name(c.list);
        EXPECT_EQ((saved.*c.get)(), 4000000000u) << TilesAppearance::list_name(c.list);
        EXPECT_TRUE(engine::log::captured_contains(
            engine::log::Level::warning,
            std::string("index 4000000000 out of range of ") + TilesAppearance::list_name(c.list)));
    }
    EXPECT_EQ(engine::log::captured().size(), std::size(cases)) << "one line per bad index";
    EXPECT_FALSE(saved._persistent_data->_is_dirty) << "a load records nothing";

    // A list shorter than its default falls back to its first entry.
    looks->_theme_surface_list.resize(2);
    saved.record_theme_surface(5, false);
    looks->init();
    EXPECT_EQ(looks->current_index(List::surface), 0u);
    EXPECT_EQ(saved.get_theme_surface(), 5u);

    // An empty list has no index to name.
    looks->_theme_font_list.clear();
    saved.record_theme_font(1, false);
    engine::log::clear_capture();
    looks->init();
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "TilesAppearance, theme_load, the list of fonts is empty."));
    // The other themes still hold bad indexes and rightly log lines containing "index", so the
    // check is limited to lines about fonts.
    for (const auto& line : engine::log::captured()) {
        if (line.text.find("fonts") != std::string::npos) {
            EXPECT_EQ(line.text.find("index"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(saved.get_theme_font(), 1u);

    // Faces and tile materials: their own defaults; the saved value stays.
    saved._persistent_data->_is_dirty = false;
    // Valid values first: loading them must not mark the saved data as changed. The out-of-range
    // values that follow must leave it clean as well.
    looks->tiles_materials_init(1);
    looks->tiles_identifiers_appearance_init(0);
    EXPECT_FALSE(saved._persistent_data->_is_dirty);
    saved.record_tiles_materials_index(4000000000u, false);
    saved.record_faces_index(7, false);
    saved._persistent_data->_is_dirty = false;
    looks->tiles_materials_init(saved.get_tiles_materials_index());
    looks->tiles_identifiers_appearance_init(saved.get_faces_index());
    EXPECT_EQ(saved.get_tiles_materials_index(), 4000000000u);
    EXPECT_EQ(saved.get_faces_index(), 7u);
    EXPECT_FALSE(saved._persistent_data->_is_dirty);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "index 7 out of range of faces"));
}

// The handlers take a signed option, so both a value past the end and a negative one have to be
// turned away. Unlike a bad index met on loading, a bad option changes nothing: the current look
// stays and no default is applied.
TEST_F(ThemeChoices, OptionsOutsideTheListAreIgnored) {
    looks->from_ui_theme_change_font(5);
    looks->from_ui_theme_change_surface(-1);
    looks->tiles_materials_change(9);
    looks->from_ui_tiles_identifiers_appearance_change(3);
    EXPECT_EQ(looks->current_index(List::font), TilesAppearance::_theme_font_default_index_in_list);
    EXPECT_EQ(looks->current_index(List::surface), TilesAppearance::_theme_surface_default_index_in_list);
    EXPECT_FALSE(saved._persistent_data->_is_dirty);

    // An option equal to a list's length is one past its end: the current look and the player's
    // saved choice stay.
    for (const ThemeHandler& c : theme_handlers) {
        const uint32_t current = looks->current_index(c.list);
        const uint32_t chosen = (saved.*c.saved_choice)();
        (looks->*c.handler)(static_cast<int32_t>(looks->list_length(c.list)));
        EXPECT_EQ(looks->current_index(c.list), current) << TilesAppearance::list_name(c.list);
        EXPECT_EQ((saved.*c.saved_choice)(), chosen) << TilesAppearance::list_name(c.list);
    }
    EXPECT_FALSE(saved._persistent_data->_is_dirty);
}

// ---------------------------------------------------------------- content

TEST(TileThemesContent, TheCommittedThemesFillEveryListWithNamedEntries) {
    engine::log::set_stderr_enabled(false);
    // The folder has to be set before assets::path is called, because the path of the themes file
    // is resolved against it.
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    TilesAppearance looks;
    const auto errors = tile_themes_content_load(engine::assets::path("themes/tile_themes.json"), looks);
    // The streamed message is evaluated only when the check fails, and then errors has at least
    // one element, so front() is valid.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (size_t i = 0; i < TilesAppearance::theme_lists_amount; ++i) {
        // Walking the lists by number relies on the ThemeList values running from 0 without gaps
        // up to theme_lists_amount.
        const auto list = static_cast<TilesAppearance::ThemeList>(i);
        EXPECT_GE(looks.list_length(list), TilesAppearance::list_minimum_length(list)) << TilesAppearance::list_name(list);
        EXPECT_EQ(looks.option_names(list).size(), looks.list_length(list)) << TilesAppearance::list_name(list);
        std::set<std::string> distinct(looks.option_names(list).begin(), looks.option_names(list).end());
        // The set drops repeated names, so equal sizes mean that no two options of a list share a
        // name.
        EXPECT_EQ(distinct.size(), looks.option_names(list).size()) << TilesAppearance::list_name(list);
    }
    EXPECT_EQ(looks._sprite_immovable.size(), 1u);
    for (const auto& shape : looks._theme_tile_shape_list) EXPECT_TRUE(shape->_tile_meshes->_tile_full->picture);
    for (const auto& font : looks._theme_font_list) EXPECT_TRUE(font->_text_font);
}

TEST(TileThemesContent, AMalformedEntryKeepsItsPlaceAndIsReported) {
    engine::log::set_stderr_enabled(false);
    TilesAppearance looks;
    // Entry 1 has a colour of the wrong type and entry 2 isn't an object. Both must still take up
    // a place, because choices are saved as indexes: if they were dropped, Ink would move from 3
    // to 1 and a saved 3 would no longer fit.
    const auto errors = tile_themes_content_parse(
        R"({"text_colors": [{"name": "Red", "color": [1, 0, 0]}, {"name": "Bad", "color": "blue"}, 7, {"name": "Ink", "color": [0, 0, 0]}]})",
        "test.json", looks);
    ASSERT_EQ(looks._theme_text_color_list.size(), 4u);
    EXPECT_TRUE(looks._theme_text_color_list[0]->_text_color_is_set);
    EXPECT_FALSE(looks._theme_text_color_list[1]->_text_color_is_set);
    EXPECT_TRUE(looks._theme_text_color_list[3]->_text_color_is_set);
    EXPECT_EQ(looks.option_names(TilesAppearance::ThemeList::text_color)[3], "Ink");
    bool named = false;
    // Searches the whole report, so the test depends neither on the position of the message nor on
    // how many others there are.
    for (const auto& e : errors) named = named || e.find("test.json, text_colors entry 1") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace looks_test
