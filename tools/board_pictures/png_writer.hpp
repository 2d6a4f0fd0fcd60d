#pragma once
// Writes 8-bit RGBA pictures as PNG files, deflated by zlib. False when the file cannot be written.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row-major, top row first
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool write_png(const std::filesystem::path& path, const Picture& picture);

}  // namespace tools
