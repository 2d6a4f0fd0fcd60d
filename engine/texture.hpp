#pragma once
// Pictures as the scene sees them: a texture is a named picture of known pixel size (a PNG file
// under the assets, or one of the built-in tile shapes). The headless back end needs only the
// size, read from the PNG header; the SDL back end loads the pixels when it first draws one.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct Texture {
    std::string name;            // the file's path relative to the assets, or "shape/full" ...
    std::filesystem::path file;  // empty for a built-in picture
    int width = 0;
    int height = 0;
};
using TextureRef = std::shared_ptr<const Texture>;

// A PNG file, by path relative to the assets folder (or absolute); loaded once. Null, with an
// error line naming the file, when it is missing or not a PNG.
TextureRef load_texture(const std::string& path);

// The bodies of tiles and border pieces: a full square, a half piece (full width, half height)
// and a quarter piece (half by half). 100 pixels per world unit, so a full piece is one 1.8 cell.
enum class TileShape { full, half, quarter };
TextureRef tile_shape_texture(TileShape shape);
// The shape a built-in texture shows; false for a file.
bool tile_shape_of(const Texture& texture, TileShape& shape);

}  // namespace engine
