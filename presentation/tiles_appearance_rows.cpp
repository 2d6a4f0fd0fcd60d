// Per-row looks: every row of a level's solution gets a bright colour of its own, the same every
// time the level is played. Well-separated hues are drawn from a generator seeded with the level's
// seed, turned into colours, shuffled, and each becomes a look that sets only the tile material; a
// second shuffle decides which row takes which look.
#include <cmath>
#include <vector>

#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "model/tools_order.hpp"
#include "presentation/tiles_appearance.hpp"

namespace {

// Rounded to 4 decimal places, halves to even, kept as a float.
float round_hue(double value) { return static_cast<float>(std::nearbyint(value * 10000.0) / 10000.0); }

}  // namespace

// Maps a fraction from next_double onto the range: with bounds 2 and 4, a fraction of 0.25 gives
// 2.5. The sum is done in double and narrowed to float once, at the end.
float TilesAppearance::random_range_float(engine::BaseRandom& random, float range_min, float range_max) {
    return static_cast<float>(static_cast<double>(range_min) +
                              (static_cast<double>(range_max) - range_min) * random.next_double());
}

// Smallest distance kept between two hues on a colour circle of length 1. Each hue blocks this
// much on both sides, so a third of 1/n leaves room for the last of n hues. For 10 rows it is
// 0.0333 + 0.0001, rounded to 0.0334, and nine hues block at most 9 * 0.0668 = 0.6012. The amount
// must be above zero; identifiers_init returns before this call otherwise.
float TilesAppearance::hue_separation_for(int32_t identifiers_amount) {
    const double tiny = std::pow(static_cast<double>(0.1f), 4.0);
    const float share = (1.0f / static_cast<float>(identifiers_amount)) / 3.0f;
    return round_hue(tiny + static_cast<double>(share));
}

void TilesAppearance::random_primary_normalized_hue_with_separation(engine::BaseRandom& random, std::set<float>& hue_list,
                                                                    float separation, int32_t& colors_amount_to_generate) {
    const float s = separation;
    for (; colors_amount_to_generate >= 1; --colors_amount_to_generate) {
        if (hue_list.empty()) {
            const float first = round_hue(random.next_double());
            // 0 and 1 are the same hue, so a draw that rounds up to 1 is folded back to 0.
            hue_list.insert(round_hue(first - std::floor(first)));
            continue;
        }
        const std::vector<float> h(hue_list.begin(), hue_list.end());
        const size_t m = h.size();
        float total = 0.0f;
        for (size_t i = 1; i < m; ++i)
            if (const float w = h[i] - h[i - 1] - 2 * s; w > 0) total += w;
        if (const float w = 1.0f - h[m - 1] + h[0] - 2 * s; w > 0) total += w;
        const auto t = static_cast<float>(random.next_double() * static_cast<double>(total));
        float acc = 0.0f, rem = t;
        bool placed = false;
        float hue = 0.0f;
        for (size_t i = 1; i < m && !placed; ++i) {
            const float w = h[i] - h[i - 1] - 2 * s;
            if (w <= 0) continue;
            acc += w;
            if (acc > t) {
                hue = h[i - 1] + s + rem;
                placed = true;
            } else {
                rem -= w;
            }
        }
        if (!placed) {
            // The gap across 0, cut at 1: first its stretch below 1, then the stretch from 0.
            float tail = 1.0f - h[m - 1] - s;
            if (tail > 0 && acc + tail > t) {
                hue = h[m - 1] + s + rem;
                placed = true;
            } else {
                if (tail > 0) {
                    rem -= tail;
                    tail = 0;
                }
                // A negative tail means the last hue's blocked stretch runs past 1: with 0.95 and
                // separation 0.1 the tail is -0.05, so counting starts at 0.05 instead of 0.
                const float from_zero = rem - tail;
                if (from_zero < h[0]) {
                    hue = from_zero;
                    placed = true;
                }
            }
        }
        if (placed) hue_list.insert(round_hue(hue));
    }
}

void TilesAppearance::identifiers_init(int32_t identifiers_amount, int32_t seed) {
    const int32_t n = identifiers_amount;
    _identifiers_amount = n;
    _identifier_data_list.clear();
    // One generator feeds every draw below in a fixed order: identifier shuffle, hues, saturation
    // and value per hue, colour shuffle. Adding, dropping or moving a draw changes the colours a
    // seed gives.
    engine::BaseRandom random(seed);

    _identifiers_list.clear();
    for (int32_t k = 0; k < n; ++k) _identifiers_list.push_back(k);
    std::vector<int32_t> shuffled = _identifiers_list;
    model::ToolsOrder::shuffle(random, shuffled);
    _map_original_identifiers_to_working_identifiers.clear();
    for (int32_t k = 0; k < n; ++k) _map_original_identifiers_to_working_identifiers[k] = shuffled[static_cast<size_t>(k)];

    _theme_current_identifiers_look_list.clear();
    if (n <= 0) return;

    std::set<float> hues;
    int32_t count = n;
    random_primary_normalized_hue_with_separation(random, hues, hue_separation_for(n), count);
    std::vector<engine::Color> colors;
    for (const float hue : hues) {
        const auto saturation = static_cast<float>(0.5 + random.next_double() * 0.5);
        const auto value = static_cast<float>(static_cast<double>(0.85f) + random.next_double() * static_cast<double>(1.0f - 0.85f));
        engine::Color color = engine::Color::hsv_to_rgb(hue, saturation, value);
        color.a = 1.0f;
        colors.push_back(color);
    }
    model::ToolsOrder::shuffle(random, colors);
    if (static_cast<int32_t>(colors.size()) < n)
        engine::log::warning(engine::format_text("TilesAppearance, identifiers_init, {0} colours for {1} rows, reused.",
                                                 colors.size(), n));

    for (int32_t i = 0; i < n; ++i) {
        auto material = std::make_shared<engine::Material>(_shader_smooth_with_textures);
        // When there are fewer colours than rows they repeat: with 3 colours, look 3 takes colour
        // 0. The first hue is always inserted, so the list is not empty and the remainder is
        // defined.
        material->set_color("ColorBase", colors[static_cast<size_t>(i) % colors.size()]);
        material->set_float("Smoothness", 0.65f);
        material->set_color("Color01", _color_white_transparent);
        material->set_texture("Texture01", nullptr);
        material->set_color("Color02", _color_white_transparent);
        material->set_texture("Texture02", nullptr);
        material->_enable_instancing = true;
        auto tile_colors = std::make_shared<ThemeTileColors>();
        tile_colors->_regular = std::move(material);
        auto look = std::make_shared<ThemeAppearance>();
        look->_tile_materials = std::move(tile_colors);
        look->_tile_materials_is_set = true;
        _theme_current_identifiers_look_list.push_back(std::move(look));
    }
}

// Goes through the shuffled map: if row 2 maps to 5, the result comes from entry 5 of the current
// tile materials, not from the looks built in identifiers_init. A row without a mapping, or a list
// too short for the mapped number, gives null.
engine::MaterialRef TilesAppearance::get_material_for_working_identifier(int32_t row_identifier, bool is_movable) const {
    const auto working = _map_original_identifiers_to_working_identifiers.find(row_identifier);
    if (working == _map_original_identifiers_to_working_identifiers.end() || working->second < 0) return nullptr;
    const auto& materials = _current_tile_material_appearance._materials;
    if (static_cast<size_t>(working->second) >= materials.size()) return nullptr;
    const TileMaterial& entry = materials[static_cast<size_t>(working->second)];
    return is_movable ? entry._movable : entry._immovable;
}
