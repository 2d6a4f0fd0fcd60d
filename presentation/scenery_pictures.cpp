/*
 * Loads a scenery PNG by its short name and makes a new sprite from it on each call.
 */
#include "presentation/scenery_pictures.hpp"

namespace scenery {

engine::SpriteRef sprite(const std::string& name, float pixels_per_unit, engine::Vector2 pivot) {
    engine::TextureRef texture = engine::load_texture("pictures/scenery/" + name + ".png");
    if (!texture) return nullptr;
    // The pivot is set on a copy, leaving from_texture's sprite unchanged.
    auto made = std::make_shared<engine::Sprite>(*engine::Sprite::from_texture(texture, pixels_per_unit));
    made->pivot = pivot;
    return made;
}

}  // namespace scenery
