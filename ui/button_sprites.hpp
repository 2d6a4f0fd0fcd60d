#pragma once
// The five looks of a button. A window applies them by putting `normal` on the button's image and
// the other four into its sprite-swap state.
#include "engine/sprite.hpp"

namespace engine {
class Button;
}

struct ButtonSprites {
    engine::SpriteRef normal;
    engine::SpriteRef highlighted;
    engine::SpriteRef pressed;
    engine::SpriteRef selected;
    engine::SpriteRef disabled;
};

void button_sprites_apply(engine::Button& button, const ButtonSprites& sprites);
