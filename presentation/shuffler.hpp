#pragma once
// Per-level choice of background and character pictures. Until it is built there are no pictures to
// choose, show or hide: every call here changes nothing.

#include "engine/component.hpp"
#include "save/game_mode.hpp"

class PresentationRegistry;

class Shuffler : public engine::Component {
public:
    PresentationRegistry* _components = nullptr;

    void shuffle_game_background_change(GameMode, int) {}
    void graphic_to_options_game_background_show(bool) {}
    void shuffle_before_ads() {}
    void shuffle_fail() {}
    void graphic_to_options_fail_background_show(bool) {}
    void shuffle_win_animation() {}
    void shuffle_help() {}
};
