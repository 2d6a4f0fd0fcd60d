/*
 * Looks up material properties by name, giving the caller's fallback, or null for a texture, when
 * a name is absent. The tile reader builds on these lookups to gather a complete look, so a
 * material with no properties still yields a plain white body with both overlays hidden.
 */
#include "engine/material.hpp"

namespace engine {

float Material::get_float(const std::string& name, float fallback) const {
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : fallback;
}

Color Material::get_color(const std::string& name, Color fallback) const {
    auto it = _colors.find(name);
    return it != _colors.end() ? it->second : fallback;
}

Vector4 Material::get_vector(const std::string& name, Vector4 fallback) const {
    auto it = _vectors.find(name);
    return it != _vectors.end() ? it->second : fallback;
}

TextureRef Material::get_texture(const std::string& name) const {
    auto it = _textures.find(name);
    return it != _textures.end() ? it->second : nullptr;
}

TileLook read_tile_look(const Material& material) {
    TileLook look;
    look.base = material.get_color("ColorBase", Color::white());
    look.base_texture = material.get_texture("TextureBase");
    for (int slot = 1; slot <= 2; ++slot) {
        // Slot 1 reads names ending in "01" into layers[0], and slot 2 those ending in "02" into
        // layers[1].
        const std::string n = "0" + std::to_string(slot);
        TileLook::Layer& layer = look.layers[slot - 1];
        layer.texture = material.get_texture("Texture" + n);
        // The fallback alpha of 0 keeps a layer hidden until its colour is set, even if it has a
        // texture.
        layer.color = material.get_color("Color" + n, Color{1, 1, 1, 0});
        const Vector4 offset = material.get_vector("Offset" + n, Vector4{0, 0, 0, 0});
        const Vector4 tiling = material.get_vector("Tilling" + n, Vector4{1, 1, 0, 0});
        layer.offset = {offset.x, offset.y};
        layer.tiling = {tiling.x, tiling.y};
    }
    return look;
}

}  // namespace engine
