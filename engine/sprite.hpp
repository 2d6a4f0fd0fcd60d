#pragma once
// Sprites: a region of a texture with a pivot and a pixels-per-unit scale, and the component that
// shows one on its object. The colour may leave 0..1 (the board's approval green is 956); drawing
// clamps each component. Order: sorting order first, then the farther object (larger z) first,
// then the scene's drawing order.
#include <memory>

#include "engine/material.hpp"
#include "engine/math.hpp"
#include "engine/redraw.hpp"
#include "engine/texture.hpp"
#include "engine/tween.hpp"

namespace engine {

// What is drawn with a sorting order below this is the scenery behind everything, which moves
// seldom (a slow scroll, a new level): a back end may compose it into one picture and draw that
// until it changes.
inline constexpr int backdrop_sorting_below = -100;

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // from the picture's top left
};

struct Sprite {
    TextureRef texture;
    PixelRect region;             // the whole texture when made by from_texture
    Vector2 pivot{0.5f, 0.5f};    // 0..1 of the region, from its bottom left
    float pixels_per_unit = 100.0f;

    static std::shared_ptr<const Sprite> from_texture(TextureRef texture, float pixels_per_unit = 100.0f);
    static std::shared_ptr<const Sprite> from_region(TextureRef texture, PixelRect region,
                                                     float pixels_per_unit = 100.0f);
    // Size in world units at scale 1.
    Vector2 world_size() const {
        return {static_cast<float>(region.width) / pixels_per_unit, static_cast<float>(region.height) / pixels_per_unit};
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteRenderer : public Cloneable<SpriteRenderer, ColorHolder> {
public:
    SpriteRef sprite() const { return _sprite; }
    void set_sprite(SpriteRef sprite) { redraw::assign(_sprite, std::move(sprite)); }
    Color color() const override { return _color; }
    void set_color(Color color) override { redraw::assign(_color, color); }
    int sorting_order() const { return _sorting_order; }
    void set_sorting_order(int order) { redraw::assign(_sorting_order, order); }

    // Shader properties of this renderer alone (a material property block). Drawing reads "_Tint":
    // the picture once more over itself in that colour, the colour's alpha its strength.
    void get_property_block(Material& block) const { block = _property_block; }
    void set_property_block(const Material& block) { _property_block = block; }

    SpriteRef _sprite;
    Color _color = Color::white();
    Material _property_block;
    int _sorting_order = 0;
    bool _flip_x = false;
    bool _flip_y = false;
};

}  // namespace engine
