/*
 * Supplies textures from two sources: PNG files, of which just the header is read to learn the
 * size, and three built-in tile shapes that have no file. Files go through a mutex-guarded cache
 * keyed by the path as given. A built-in shape is recognised by its empty file path together with
 * its name.
 */
#include "engine/texture.hpp"

#include <array>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/assets.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {

// PNG stores numbers with the highest byte first: bytes 0, 0, 1, 44 give 256 + 44 = 300. The first
// byte is cast before the shift because 24 places could overflow a signed int.
uint32_t be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

constexpr std::array<const char*, 3> shape_names = {"shape/full", "shape/half", "shape/quarter"};

}  // namespace

TextureRef load_texture(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, TextureRef> loaded;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    const std::filesystem::path file = assets::resolve(path);
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    TextureRef result;
    // The 24 bytes cover the 8-byte signature, the first chunk's length and type, then width at 16
    // and height at 20.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        log::error("texture, could not read " + file.string());
    } else if (std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG" ||
               std::string(reinterpret_cast<char*>(header) + 12, 4) != "IHDR") {
        log::error("texture, not a PNG file: " + file.string());
    } else {
        auto t = std::make_shared<Texture>();
        t->name = path;
        t->file = file;
        t->width = static_cast<int>(be32(header + 16));
        t->height = static_cast<int>(be32(header + 20));
        result = t;
    }
    loaded[path] = result;  // a bad file is reported once
    return result;
}

TextureRef tile_shape_texture(TileShape shape) {
    static const std::array<TextureRef, 3> shapes = [] {
        std::array<TextureRef, 3> out;
        // Rows follow the order of TileShape and shape_names, since all three are indexed by the
        // same number.
        const int sizes[3][2] = {{180, 180}, {180, 90}, {90, 90}};
        for (size_t i = 0; i < 3; ++i)
            out[i] = std::make_shared<Texture>(Texture{shape_names[i], {}, sizes[i][0], sizes[i][1]});
        return out;
    }();
    return shapes[static_cast<size_t>(shape)];
}

bool tile_shape_of(const Texture& texture, TileShape& shape) {
    if (!texture.file.empty()) return false;
    for (size_t i = 0; i < shape_names.size(); ++i)
        if (texture.name == shape_names[i]) {
            shape = static_cast<TileShape>(i);
            return true;
        }
    return false;
}

}  // namespace engine
