#include "engine/screen.hpp"

#include <algorithm>

#include "engine/redraw.hpp"

namespace engine::screen {
namespace {
int g_width = 1080;
int g_height = 1920;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void set_size(int width, int height) {
    redraw::assign(g_width, std::max(1, width));
    redraw::assign(g_height, std::max(1, height));
}

}  // namespace engine::screen
