#pragma once
// Materials as bags of named properties (floats, colours, vectors, textures) on a named shader,
// with the GPU-instancing switch (kept, no effect). Materials are shared by reference: a renderer
// holds a MaterialRef and a change shows on every renderer that shares it.
#include <map>
#include <memory>
#include <string>

#include "engine/math.hpp"
#include "engine/redraw.hpp"
#include "engine/texture.hpp"

namespace engine {

// A shader is the name of a property schema; the back ends read the properties by name.
struct Shader {
    std::string name;
};

class Material {
public:
    explicit Material(Shader shader = {}) : _shader(std::move(shader)) {}
    // A copy of another material's shader and properties.
    static std::shared_ptr<Material> copy_of(const Material& other) { return std::make_shared<Material>(other); }

    const Shader& shader() const { return _shader; }

    void set_float(const std::string& name, float value) { store(_floats, name, value); }
    void set_color(const std::string& name, Color value) { store(_colors, name, value); }
    void set_vector(const std::string& name, Vector4 value) { store(_vectors, name, value); }
    // A null texture clears the slot ("none").
    void set_texture(const std::string& name, TextureRef value) { store(_textures, name, std::move(value)); }

    bool has_float(const std::string& name) const { return _floats.count(name) != 0; }
    bool has_color(const std::string& name) const { return _colors.count(name) != 0; }
    float get_float(const std::string& name, float fallback = 0.0f) const;
    Color get_color(const std::string& name, Color fallback = Color::white()) const;
    Vector4 get_vector(const std::string& name, Vector4 fallback = {}) const;
    TextureRef get_texture(const std::string& name) const;

    bool _enable_instancing = false;

private:
    // A new or different value changes what every renderer of the material draws.
    template <typename Map, typename V>
    static void store(Map& properties, const std::string& name, V&& value) {
        auto [slot, added] = properties.try_emplace(name, value);
        if (added) redraw::request();
        else redraw::assign(slot->second, std::forward<V>(value));
    }

    Shader _shader;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, TextureRef> _textures;
};
using MaterialRef = std::shared_ptr<Material>;

// How the tile shader reads a material: a body tinted "ColorBase" (optionally textured with
// "TextureBase"), then two overlay layers, slot N from "Texture0N", "Color0N" (its alpha is the
// layer's strength), "Offset0N" and "Tilling0N" (x, y of each vector: UV offset and tiling).
struct TileLook {
    struct Layer {
        TextureRef texture;
        Color color{1, 1, 1, 0};
        Vector2 offset{0, 0};
        Vector2 tiling{1, 1};
        bool visible() const { return texture && color.a > 0.0f; }
    };
    Color base = Color::white();
    TextureRef base_texture;
    Layer layers[2];
};
TileLook read_tile_look(const Material& material);

}  // namespace engine
