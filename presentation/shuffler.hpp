#pragma once
// Which picture each decorated screen shows: nine slots (help background, character and text
// bubble, the win character, the failure character and background, the commercial break's
// background and character, and the in-game background), each with a list of options. A choice
// re-seeds the engine's generator, draws an option and puts it on the slot's interface image or
// world sprite. The in-game background is seeded per level from the slot's seed table where a row
// covers the level, so that level shows the same picture on every run; every other choice is seeded
// from the millisecond of the clock. World pictures follow the board's zoom (the camera's size).
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/sprite.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/basic_transform.hpp"
#include "save/game_mode.hpp"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine
class PresentationRegistry;

class Shuffler : public engine::Component {
public:
    struct ScrollableCoordinate {
        bool _is_scrollable = false;
        float _min = 0.0f;
        float _max = 0.0f;
    };
    // An optional random shift of an option's position.
    struct ScrollableVector3 {
        bool _is_scrollable = false;
        ScrollableCoordinate _x, _y, _z;
    };
    struct DirectionAndColor {
        engine::Vector3 _direction;  // not read
        engine::Color _color = engine::Color::white();
    };
    // One option: its picture and placement, its own sounds, its shift and the colour of the plain
    // extension below it (the first entry).
    struct SpriteAndTransform {
        engine::SpriteRef _sprite;
        BasicTransform _basic_transform;
        AudioEffects::SoundEffectsCollection _effects_collection;
        ScrollableVector3 _scrollable;
        std::vector<DirectionAndColor> _extension_color;
    };
    struct ImageAndTransform {
        bool _is_enabled = false;
        engine::Image* _image = nullptr;
        engine::RectTransform* _rect_transform = nullptr;
        AudioEffects::SoundEffectsCollection _effects_collection;
    };
    struct SpriteRendererAndRectTransform {
        bool _is_enabled = false;
        engine::SpriteRenderer* _sprite_renderer = nullptr;
        engine::Transform* _transform = nullptr;
        AudioEffects::SoundEffectsCollection _effects_collection;
    };
    // A row of a seed table: the indexes it covers, the seed added to the index, and the options it
    // may draw (both ends included).
    struct SeedMemory {
        int32_t _index_min = 0;
        int32_t _index_max = 0;
        int32_t _seed = 0;
        int32_t _options_min = 0;
        int32_t _options_max = 0;
    };
    struct SeedMemoryBlock {
        std::vector<SeedMemory> _seeds_memory;
    };
    struct SeedsMemory {
        bool _is_using_seeds_memory = false;
        std::vector<SeedMemoryBlock> _seed_memory_blocks;  // the in-game background: one per game mode
    };
    struct GraphicToOptions {
        ImageAndTransform _graphic_image;
        SpriteRendererAndRectTransform _graphic_sprite_renderer;
        std::vector<SpriteAndTransform> _options;
        int32_t _last_chosen_option = 0;
        SeedsMemory _master_seeds;
    };

    PresentationRegistry* _components = nullptr;
    GraphicToOptions _graphic_to_options_help_background;
    GraphicToOptions _graphic_to_options_win_character;
    GraphicToOptions _graphic_to_options_help_character;
    GraphicToOptions _graphic_to_options_help_text_bubble;
    GraphicToOptions _graphic_to_options_fail_character;
    GraphicToOptions _graphic_to_options_commercial_background;
    GraphicToOptions _graphic_to_options_commercial_character;
    GraphicToOptions _graphic_to_options_game_background;
    GraphicToOptions _graphic_to_options_fail_background;
    // Extend a world picture downwards in a plain colour.
    engine::SpriteRenderer* _extension_down_transition = nullptr;
    engine::SpriteRenderer* _extension_down_background = nullptr;

    static inline float _size_adjustment = 1.0f;

    void shuffle_win_animation();
    void shuffle_before_ads();
    void shuffle_fail();
    void graphic_to_options_fail_background_show(bool is_show);
    void shuffle_help();
    // The in-game background of a level: block key the game mode, unique index the level.
    void shuffle_game_background_change(GameMode game_mode, int level);
    void graphic_to_options_game_background_show(bool is_show);

    void graphic_to_options_choose(GraphicToOptions& graphic, int32_t block_key, int32_t unique_index);
    void adjust_size_according_to_camera_size();
    static engine::Vector3 generate_scrollable_position(engine::Vector3 basic_position, const ScrollableVector3& scrollable);
    static float generate_scrollable_coordinate(const ScrollableCoordinate& coordinate);

private:
    void sprite_renderer_show(const GraphicToOptions& graphic, bool is_show);
    void extensions_apply(const GraphicToOptions& graphic, const SpriteAndTransform& option);
    void extensions_enable(bool is_enabled);
    // The slot whose picture the extensions continue now: they hide and show with it.
    const GraphicToOptions* _extensions_owner = nullptr;
};
