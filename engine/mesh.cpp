/*
 * Keeps one shared instance of each tile mesh, built on the first request; the shape's numeric
 * value is the index, so array and enum order must agree.
 */
#include "engine/mesh.hpp"

#include <array>

namespace engine {

std::shared_ptr<const Mesh> Mesh::tile(TileShape shape) {
    static const std::array<MeshRef, 3> meshes = {
        std::make_shared<Mesh>(Mesh{"tile_full", TileShape::full, {1.8f, 1.8f}, nullptr}),
        std::make_shared<Mesh>(Mesh{"tile_half", TileShape::half, {1.8f, 0.9f}, nullptr}),
        std::make_shared<Mesh>(Mesh{"tile_quarter", TileShape::quarter, {0.9f, 0.9f}, nullptr}),
    };
    return meshes[static_cast<size_t>(shape)];
}

}  // namespace engine
