#pragma once
// The scenery's pictures (assets/pictures/scenery, drawn by tools/scenery) as sprites, and the
// drawing orders of the scenery: the landscape far behind everything, the in-game picture in front
// of it, the board above both, the hand, the bubbles and the particles over the board.
#include <string>

#include "engine/math.hpp"
#include "engine/sprite.hpp"

namespace scenery {

enum SortingOrder {
    sky_background = -120,
    sky_gradient_top = -119,
    sky_stars = -118,
    sky_body = -117,  // sun or moon
    landscape_far = -116,
    landscape_middle = -115,
    landscape_near = -114,
    game_picture = -110,
    game_picture_fade = -109,
    hand = 50,
    bubble = 60,
    bubble_text = 61,
    particles = 100,
};

// The landscape and the in-game picture are the still backdrop, composed once while they rest.
static_assert(game_picture_fade < engine::backdrop_sorting_below && hand > engine::backdrop_sorting_below);

// pictures/scenery/<name>.png at pixels_per_unit, its pivot a fraction of the picture from its
// bottom left; none (and an error line) when the file is missing.
engine::SpriteRef sprite(const std::string& name, float pixels_per_unit, engine::Vector2 pivot = {0.5f, 0.5f});

}  // namespace scenery
