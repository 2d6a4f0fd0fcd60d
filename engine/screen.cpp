/*
 * Holds the screen size and a single read-back slot: a request raises a flag, the back end checks
 * it and delivers pixels, and taking them empties the slot.
 */
#include "engine/screen.hpp"

#include <algorithm>

#include "engine/redraw.hpp"

namespace engine::screen {
namespace {
int g_width = 1080;
int g_height = 1920;
bool g_read_back_requested = false;
std::optional<Pixels> g_read_back;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void set_size(int width, int height) {
    redraw::assign(g_width, std::max(1, width));
    redraw::assign(g_height, std::max(1, height));
}

void request_read_back() {
    g_read_back_requested = true;
    g_read_back.reset();
    redraw::request();  // the frame is read as it is drawn
}

std::optional<Pixels> take_read_back() {
    std::optional<Pixels> taken = std::move(g_read_back);
    // Moving from an optional leaves it engaged, so without this a second take would return a
    // hollow copy.
    g_read_back.reset();
    return taken;
}

bool is_read_back_requested() { return g_read_back_requested; }

void deliver_read_back(Pixels pixels) {
    g_read_back_requested = false;
    g_read_back = std::move(pixels);
}

}  // namespace engine::screen
