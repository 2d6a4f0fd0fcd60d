// Draws the default pictures of the board (tiles, frame pieces, background cell, board plate,
// indication frames and line pieces) so that a board is readable before any theme exists.
// Usage: board_pictures <output folder>   (the checked-in copies live in assets/pictures/board)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/board_pictures/png_writer.hpp"

namespace {

using tools::Picture;
using tools::Rgba;

// Signed distance from (px, py) to a rounded rectangle centred at (cx, cy).
float rounded_rect_distance(float px, float py, float cx, float cy, float half_w, float half_h, float radius) {
    // Measures from an inner rectangle that is smaller by the radius on each side; taking the
    // radius off at the end rounds the corners. The result is negative inside, 0 on the edge and
    // positive outside. For half sizes of 61 and radius 22, the centre gives -39 - 22 = -61.
    const float qx = std::fabs(px - cx) - (half_w - radius);
    const float qy = std::fabs(py - cy) - (half_h - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Blends the edge over one pixel: -0.5 or less is fully covered, 0 is half covered, 0.5 or more is
// empty.
float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints every pixel with shade(x, y) (colour before the shape's edge coverage) inside a shape.
void paint(Picture& p, const std::function<float(float, float)>& distance, const std::function<Rgba(float, float, float)>& shade) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Samples at the pixel's centre.
            const float fx = x + 0.5f, fy = y + 0.5f;
            const float d = distance(fx, fy);
            const float c = coverage(d);
            if (c <= 0.0f) continue;
            Rgba colour = shade(fx, fy, d);
            colour.a = static_cast<uint8_t>(std::lround(colour.a * c));
            Rgba& dst = p.at(x, y);
            // "over" compositing onto what is already there
            const float sa = colour.a / 255.0f, da = dst.a / 255.0f;
            const float oa = sa + da * (1 - sa);
            // A faint edge can round to alpha 0 over an empty pixel; skipping it avoids dividing
            // by zero in ch.
            if (oa <= 0) continue;
            auto ch = [&](uint8_t s, uint8_t d8) {
                // Over a fully transparent pixel da is 0 and oa equals sa, so the source colour
                // comes out unchanged.
                return static_cast<uint8_t>(std::lround((s * sa + d8 * da * (1 - sa)) / oa));
            };
            dst = {ch(colour.r, dst.r), ch(colour.g, dst.g), ch(colour.b, dst.b), static_cast<uint8_t>(std::lround(oa * 255))};
        }
}

// A raised rounded block: a rim darker than the face, lit from the top.
Picture block(int w, int h, float radius, float margin, Rgba face, Rgba rim) {
    Picture p(w, h);
    // The margin is left free on each side: a tile of 128 with margin 3 gets half sizes of 61.
    const float cx = w / 2.0f, cy = h / 2.0f, hw = w / 2.0f - margin, hh = h / 2.0f - margin;
    paint(p, [&](float x, float y) { return rounded_rect_distance(x, y, cx, cy, hw, hh, radius); },
          [&](float, float y, float d) {
              // Six percent of the shorter side, about 7.7 pixels for 128. Points nearer to the
              // edge than this get the rim colour.
              const float rim_width = std::min(w, h) * 0.06f;
              Rgba c = d > -rim_width ? rim : face;
              // Falls from about 1 in the top row to about 0.82 in the bottom row.
              const float light = 1.0f - 0.18f * (y / h);
              c.r = static_cast<uint8_t>(std::min(255.0f, c.r * light));
              c.g = static_cast<uint8_t>(std::min(255.0f, c.g * light));
              c.b = static_cast<uint8_t>(std::min(255.0f, c.b * light));
              return c;
          });
    return p;
}

// A white ring along a rounded rectangle; the sprite's colour tints it.
Picture ring(int size, float inset, float thickness, float radius) {
    Picture p(size, size);
    const float c = size / 2.0f, half = size / 2.0f - inset;
    // The absolute value turns the outline into the middle of a band. With inset 14 and thickness
    // 6, the left side covers x from 11 to 17.
    paint(p, [&](float x, float y) { return std::fabs(rounded_rect_distance(x, y, c, c, half, half, radius)) - thickness / 2; },
          [](float, float, float) { return Rgba{255, 255, 255, 255}; });
    return p;
}

float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    // Projects the point onto the line and clamps to the ends, which gives round caps. The two
    // ends must differ, since their squared distance is the divisor.
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

Picture line_piece(const std::function<float(float, float)>& distance_to_line, float width) {
    Picture p(128, 128);
    // Half the width goes to each side of the line, 11 pixels for a width of 22.
    paint(p, [&](float x, float y) { return distance_to_line(x, y) - width / 2; },
          [](float, float, float) { return Rgba{255, 255, 255, 255}; });
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: board_pictures <output folder>\n");
        // Wrong usage ends with 2, a failed write with 1.
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const Rgba cream{244, 233, 206, 255}, cream_rim{205, 184, 150, 255};
    const Rgba walnut{112, 76, 52, 255}, walnut_rim{78, 52, 36, 255};
    const Rgba slate{70, 54, 44, 255}, slate_rim{52, 40, 32, 255};
    const Rgba cell{92, 74, 60, 255}, cell_rim{80, 63, 50, 255};
    const float line_width = 22.0f;
    // All pictures are drawn in memory before the first one is written.
    struct Item {
        const char* name;
        Picture picture;
    } items[] = {
        {"tile_full.png", block(128, 128, 22, 3, cream, cream_rim)},
        {"frame_full.png", block(128, 128, 14, 0, walnut, walnut_rim)},
        {"frame_half.png", block(128, 64, 10, 0, walnut, walnut_rim)},
        {"frame_quarter.png", block(64, 64, 10, 0, walnut, walnut_rim)},
        {"background_cell.png", block(128, 128, 10, 4, cell, cell_rim)},
        {"board_plate.png", block(64, 64, 8, 0, slate, slate_rim)},
        {"indication_inner.png", ring(128, 14, 6, 14)},
        {"indication_outer.png", ring(128, 4, 6, 22)},
        {"line_horizontal.png", line_piece([](float x, float y) { return segment_distance(x, y, 0, 64, 128, 64); }, line_width)},
        {"line_edge_down.png",
         line_piece([](float x, float y) {
             // The smaller of two distances joins the shapes. The circle of radius 10 grows by
             // half the line width in line_piece, so the dot at the centre has radius 21.
             return std::min(segment_distance(x, y, 64, 64, 64, 128), std::sqrt((x - 64) * (x - 64) + (y - 64) * (y - 64)) - 10);
         }, line_width)},
        {"line_corner_right_down.png",
         line_piece([](float x, float y) {
             // Both arms start at the centre, where their round caps give the corner a rounded
             // outside.
             return std::min(segment_distance(x, y, 64, 64, 128, 64), segment_distance(x, y, 64, 64, 64, 128));
         }, line_width)},
    };
    for (const Item& item : items) {
        // Stops at the first failure; pictures written before it stay in the folder.
        if (!tools::write_png(out / item.name, item.picture)) {
            std::fprintf(stderr, "board_pictures: could not write %s\n", (out / item.name).c_str());
            return 1;
        }
    }
    std::printf("board_pictures: wrote %zu pictures to %s\n", std::size(items), out.c_str());
    return 0;
}
