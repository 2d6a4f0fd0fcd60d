/*
 * Makes shared sprites from a whole texture or a region of it, giving null without a texture and
 * 100 pixels per unit when the given value is not positive.
 */
#include "engine/sprite.hpp"

namespace engine {

std::shared_ptr<const Sprite> Sprite::from_texture(TextureRef texture, float pixels_per_unit) {
    if (!texture) return nullptr;
    // Read before the move below empties texture.
    const PixelRect whole{0, 0, texture->width, texture->height};
    return from_region(std::move(texture), whole, pixels_per_unit);
}

std::shared_ptr<const Sprite> Sprite::from_region(TextureRef texture, PixelRect region, float pixels_per_unit) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->region = region;
    s->pixels_per_unit = pixels_per_unit > 0.0f ? pixels_per_unit : 100.0f;
    return s;
}

}  // namespace engine
