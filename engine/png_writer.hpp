#pragma once
// Encodes an RGB picture (8 bits a channel, rows top first) as a PNG file's bytes. Our own small
// deflate (fixed codes, matches found through a hash chain) keeps the engine free of an image
// library; flat interface colours compress well with it.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

// Throws std::invalid_argument when the size is not positive or the pixels do not fill it.
std::vector<uint8_t> encode_png_rgb(int width, int height, std::span<const uint8_t> rgb);

// The zlib stream of the bytes (exposed for the tests of the encoder).
std::vector<uint8_t> zlib_compress(std::span<const uint8_t> bytes);

}  // namespace engine
