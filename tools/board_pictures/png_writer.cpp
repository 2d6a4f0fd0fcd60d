/*
 * Turns a picture in memory into the bytes of a PNG file and writes them in one go. write_png
 * gathers the rows, has them deflated, then wraps header, data and end marker as chunks, each with
 * its length and checksum. All of it is built before the file is opened, so when zlib fails the
 * path is left untouched.
 */
#include "tools/board_pictures/png_writer.hpp"

#include <array>
#include <fstream>
#include <string>

#include <zlib.h>

namespace tools {
namespace {

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // Entry n is the remainder of byte n after eight shifts, so the loop below takes a whole byte
    // per step. Built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting here and on return lets an earlier result be passed as crc to go on with more
    // data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put_u32(out, static_cast<uint32_t>(body.size()));
    // The checksum covers the type letters and the body but not the length, hence this joined
    // copy.
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put_u32(out, crc32(typed.data(), typed.size()));
}

// The picture's rows as one zlib stream at the strongest level; empty when zlib fails.
std::vector<uint8_t> zlib_compressed(const std::vector<uint8_t>& raw) {
    // size goes in as the room available and comes back as the bytes used, hence the resize.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    z.resize(size);
    return z;
}

}  // namespace

bool write_png(const std::filesystem::path& path, const Picture& picture) {
    std::vector<uint8_t> raw;
    // One filter byte per row and four bytes per pixel: 2 by 3 pixels need 3 * (2 * 4 + 1) = 27.
    raw.reserve(static_cast<size_t>(picture.height) * (picture.width * 4 + 1));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put_u32(header, static_cast<uint32_t>(picture.width));
    put_u32(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    const std::vector<uint8_t> compressed = zlib_compressed(raw);
    if (compressed.empty()) return false;
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", compressed);
    put_chunk(out, "IEND", {});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace tools
