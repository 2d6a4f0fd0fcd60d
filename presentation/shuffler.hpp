#pragma once
// Per-level choice of background and character pictures. Until it is built there are no pictures to
// choose, show or hide: every call here changes nothing. The picture slots hold, for now, only what
// the character's loss sound reads: which part is enabled, the sounds of the slot and of its
// options, and the option chosen last.
#include <vector>

#include "engine/component.hpp"
#include "presentation/audio_effects.hpp"
#include "save/game_mode.hpp"

class PresentationRegistry;

class Shuffler : public engine::Component {
public:
    struct SpriteAndTransform {
        AudioEffects::SoundEffectsCollection _effects_collection;
    };
    struct ImageAndTransform {
        bool _is_enabled = false;
        AudioEffects::SoundEffectsCollection _effects_collection;
    };
    struct SpriteRendererAndRectTransform {
        bool _is_enabled = false;
        AudioEffects::SoundEffectsCollection _effects_collection;
    };
    struct GraphicToOptions {
        ImageAndTransform _graphic_image;
        SpriteRendererAndRectTransform _graphic_sprite_renderer;
        std::vector<SpriteAndTransform> _options;
        int _last_chosen_option = 0;
    };

    PresentationRegistry* _components = nullptr;
    GraphicToOptions _graphic_to_options_fail_character;

    void shuffle_game_background_change(GameMode, int) {}
    void graphic_to_options_game_background_show(bool) {}
    void shuffle_before_ads() {}
    void shuffle_fail() {}
    void graphic_to_options_fail_background_show(bool) {}
    void shuffle_win_animation() {}
    void shuffle_help() {}
};
