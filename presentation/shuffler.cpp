/*
 * Picks one option of a picture slot with a seeded random draw and puts its sprite, scale,
 * rotation and position on a UI image or a sprite renderer. Each shuffle call first refreshes
 * _size_adjustment from the camera, because the scales and scrollable positions set afterwards are
 * computed with it. The seed comes from the slot's seed memory or from the clock, and one random
 * sequence serves both the option and its shift. A sprite renderer slot also takes over the two
 * shared extension renderers, and _extensions_owner records which slot did so last.
 */
#include "presentation/shuffler.hpp"

#include <algorithm>

#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/text_format.hpp"
#include "engine/transform.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "presentation/presentation_registry.hpp"

namespace {

engine::Vector3 to_vector(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// The seed and the options range of a choice: the first row of the block that covers the index, or
// the clock's millisecond and every option.
struct SeedChoice {
    int32_t seed = 0;
    int32_t options_min = 0;
    int32_t options_max = 0;
};

// block_key is a position in the block list, and the row ranges include both ends; the first match
// wins, so the order of overlapping rows matters. With a row for 0 to 9 whose _seed is 100, index
// 7 gives seed 107 on each call. An index that no row covers falls through to the clock without a
// log line.
SeedChoice seed_choice(const Shuffler::GraphicToOptions& graphic, int32_t block_key, int32_t unique_index, int32_t n) {
    const Shuffler::SeedsMemory& seeds = graphic._master_seeds;
    if (seeds._is_using_seeds_memory && !seeds._seed_memory_blocks.empty()) {
        if (block_key >= 0 && static_cast<size_t>(block_key) < seeds._seed_memory_blocks.size()) {
            for (const Shuffler::SeedMemory& row : seeds._seed_memory_blocks[static_cast<size_t>(block_key)]._seeds_memory)
                if (row._index_min <= unique_index && unique_index <= row._index_max)
                    return {unique_index + row._seed, row._options_min, row._options_max};
        } else {
            engine::log::error(engine::format_text(
                "graphic_to_options_choose, no seed block {0}, the clock seeds the choice.", block_key));
        }
    }
    return {engine::clock().now().millisecond(), 0, n - 1};
}

}  // namespace

void Shuffler::adjust_size_according_to_camera_size() {
    // Without a registry or a main camera the size counts as 10, which gives 0.313 + 0.857339 =
    // 1.170339; a size of 8 gives about 0.999, close to no scaling.
    const float size = _components && _components->_main_camera ? _components->_main_camera->orthographic_size() : 10.0f;
    _size_adjustment = 0.313f + size * 0.0857339f;
    engine::log::info(
        engine::format_text("adjust_size_according_to_camera_size, _size_adjustment: {0}", _size_adjustment));
}

void Shuffler::shuffle_win_animation() {
    adjust_size_according_to_camera_size();
    graphic_to_options_choose(_graphic_to_options_win_character, 0, 0);
}

void Shuffler::shuffle_before_ads() {
    adjust_size_according_to_camera_size();
    graphic_to_options_choose(_graphic_to_options_commercial_background, 0, 0);
    graphic_to_options_choose(_graphic_to_options_commercial_character, 0, 0);
}

void Shuffler::shuffle_fail() {
    adjust_size_according_to_camera_size();
    // The renderer is enabled here because graphic_to_options_choose sets the sprite and transform
    // but not the enabled state, so a background hidden earlier would stay hidden.
    sprite_renderer_show(_graphic_to_options_fail_background, true);
    graphic_to_options_choose(_graphic_to_options_fail_background, 0, 0);
    graphic_to_options_choose(_graphic_to_options_fail_character, 0, 0);
}

void Shuffler::graphic_to_options_fail_background_show(bool is_show) {
    sprite_renderer_show(_graphic_to_options_fail_background, is_show);
}

void Shuffler::shuffle_help() {
    adjust_size_according_to_camera_size();
    graphic_to_options_choose(_graphic_to_options_help_background, 0, 0);
    graphic_to_options_choose(_graphic_to_options_help_character, 0, 0);
    graphic_to_options_choose(_graphic_to_options_help_text_bubble, 0, 0);
}

void Shuffler::shuffle_game_background_change(GameMode game_mode, int level) {
    adjust_size_according_to_camera_size();
    sprite_renderer_show(_graphic_to_options_game_background, true);
    // The game mode selects the seed block and the level is the index inside it, so a level
    // covered by a row keeps its background between visits.
    graphic_to_options_choose(_graphic_to_options_game_background, static_cast<int32_t>(game_mode), level);
}

void Shuffler::graphic_to_options_game_background_show(bool is_show) {
    sprite_renderer_show(_graphic_to_options_game_background, is_show);
}

// A hidden picture takes its extensions with it: they would stay on screen as a plain block.
void Shuffler::sprite_renderer_show(const GraphicToOptions& graphic, bool is_show) {
    if (graphic._graphic_sprite_renderer._sprite_renderer) graphic._graphic_sprite_renderer._sprite_renderer->set_enabled(is_show);
    // The extensions are shared, so a slot that did not set them last must not switch them.
    if (_extensions_owner != &graphic) return;
    // A negative index turns into a huge size_t here, so the one comparison with the option count
    // rejects both ends.
    const auto chosen = static_cast<size_t>(graphic._last_chosen_option);
    extensions_enable(is_show && chosen < graphic._options.size() && !graphic._options[chosen]._extension_color.empty());
}

void Shuffler::graphic_to_options_choose(GraphicToOptions& graphic, int32_t block_key, int32_t unique_index) {
    const int32_t n = static_cast<int32_t>(graphic._options.size());
    if (n <= 0) return;
    SeedChoice choice = seed_choice(graphic, block_key, unique_index, n);
    if (choice.options_min < 0 || choice.options_max >= n || choice.options_min > choice.options_max) {
        engine::log::error(engine::format_text(
            "graphic_to_options_choose, options {0} to {1} outside the {2} options, drawn within them.",
            choice.options_min, choice.options_max, n));
        // The lower end is clamped first because it is the floor for the upper one, which keeps
        // the range from being empty: with 3 options, 2 to 5 becomes 2 to 2, and 0 to 7 becomes 0
        // to 2.
        choice.options_min = std::clamp(choice.options_min, 0, n - 1);
        choice.options_max = std::clamp(choice.options_max, choice.options_min, n - 1);
    }
    // The position shifts below continue this sequence, so a draw added in between would change
    // the place that a stored seed gives. The upper bound of the integer range is exclusive, hence
    // the + 1.
    engine::random::init_state(choice.seed);
    graphic._last_chosen_option = engine::random::range(choice.options_min, choice.options_max + 1);

    const SpriteAndTransform& option = graphic._options[static_cast<size_t>(graphic._last_chosen_option)];
    const BasicTransform& placement = option._basic_transform;
    const engine::Vector3 rotation{0.0f, 0.0f, placement.angle};
    if (graphic._graphic_image._is_enabled && graphic._graphic_image._image) {
        engine::Image& image = *graphic._graphic_image._image;
        image.set_sprite(option._sprite);
        image.transform().set_local_scale(to_vector(placement.scale));
        image.transform().set_local_euler_angles(rotation);
        const engine::Vector3 shifted = generate_scrollable_position(to_vector(placement.position), option._scrollable);
        if (graphic._graphic_image._rect_transform)
            graphic._graphic_image._rect_transform->set_anchored_position({shifted.x, shifted.y});
    } else if (graphic._graphic_sprite_renderer._is_enabled && graphic._graphic_sprite_renderer._sprite_renderer) {
        const SpriteRendererAndRectTransform& part = graphic._graphic_sprite_renderer;
        part._sprite_renderer->set_sprite(option._sprite);
        engine::Transform& transform = part._transform ? *part._transform : part._sprite_renderer->transform();
        transform.set_local_scale(to_vector(placement.scale) * _size_adjustment);
        transform.set_local_euler_angles(rotation);
        transform.set_local_position(generate_scrollable_position(to_vector(placement.position), option._scrollable));
        extensions_apply(graphic, option);
    }
}

// The owner changes even when the option has no extension colour, so hiding the previous slot no
// longer reaches the extensions. The first colour of the list serves both of them.
void Shuffler::extensions_apply(const GraphicToOptions& graphic, const SpriteAndTransform& option) {
    _extensions_owner = &graphic;
    if (!option._extension_color.empty())
        for (engine::SpriteRenderer* extension : {_extension_down_transition, _extension_down_background})
            if (extension) extension->set_color(option._extension_color.front()._color);
    extensions_enable(!option._extension_color.empty());
}

void Shuffler::extensions_enable(bool is_enabled) {
    for (engine::SpriteRenderer* extension : {_extension_down_transition, _extension_down_background})
        if (extension) extension->set_enabled(is_enabled);
}

// The shifts are added first and the sum is multiplied by the square of _size_adjustment: with a
// factor of 1.2, x = 2 and a shift of 0.5 give 2.5 * 1.44 = 3.6. A position that is not scrollable
// is returned unscaled and draws no numbers.
engine::Vector3 Shuffler::generate_scrollable_position(engine::Vector3 p, const ScrollableVector3& scrollable) {
    if (!scrollable._is_scrollable) return p;
    const float a = _size_adjustment;
    // In this order, each only when its coordinate shifts.
    const float dx = scrollable._x._is_scrollable ? engine::random::range(scrollable._x._min, scrollable._x._max) : 0.0f;
    const float dy = scrollable._y._is_scrollable ? engine::random::range(scrollable._y._min, scrollable._y._max) : 0.0f;
    const float dz = scrollable._z._is_scrollable ? engine::random::range(scrollable._z._min, scrollable._z._max) : 0.0f;
    return engine::Vector3{p.x + dx, p.y + dy, p.z + dz} * (a * a);
}

float Shuffler::generate_scrollable_coordinate(const ScrollableCoordinate& coordinate) {
    return coordinate._is_scrollable ? engine::random::range(coordinate._min, coordinate._max) : 0.0f;
}
