#pragma once
// Meshes as 2D shapes: a mesh names the picture that stands for it (the full, half and quarter tile
// bodies; dice meshes are handles that draw as a full body). A MeshFilter holds the object's mesh,
// a MeshRenderer its materials; drawn with the tile shader reading (material.hpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/material.hpp"
#include "engine/redraw.hpp"
#include "engine/texture.hpp"

namespace engine {

struct Mesh {
    std::string name;
    TileShape shape = TileShape::full;
    // Size in world units at scale 1.
    Vector2 size{1.8f, 1.8f};

    static std::shared_ptr<const Mesh> tile(TileShape shape);
};
using MeshRef = std::shared_ptr<const Mesh>;

class MeshFilter : public Cloneable<MeshFilter> {
public:
    MeshRef mesh() const { return _mesh; }
    void set_mesh(MeshRef mesh) { redraw::assign(_mesh, std::move(mesh)); }
    MeshRef _mesh;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MaterialRef material() const { return _materials.empty() ? nullptr : _materials.front(); }
    void set_material(MaterialRef material) {
        redraw::request();
        if (_materials.empty()) _materials.push_back(std::move(material));
        else _materials.front() = std::move(material);
    }
    const std::vector<MaterialRef>& shared_materials() const { return _materials; }
    void set_shared_materials(std::vector<MaterialRef> materials) { redraw::assign(_materials, std::move(materials)); }

    std::vector<MaterialRef> _materials;
    int _sorting_order = 0;
};

}  // namespace engine
