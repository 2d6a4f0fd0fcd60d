#pragma once
// The size of the screen (the window's drawable area) in pixels; the back end sets it. Screen
// points are measured in pixels from the bottom-left corner, y upwards.
//
// Read-back: whoever wants a copy of the screen asks for it before the frame is drawn; the back end
// hands over the drawn frame before showing it, and the copy can be taken after drawing (a routine
// waiting for the end of the frame). Main thread only.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::screen {

int width();
int height();
void set_size(int width, int height);

// The screen's pixels, 8-bit RGB, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

void request_read_back();
// The copy of the last drawn frame since the request; none until a frame has been drawn, and no
// pixels when the back end could not read them.
std::optional<Pixels> take_read_back();

// For the back ends, while drawing.
bool is_read_back_requested();
void deliver_read_back(Pixels pixels);

}  // namespace engine::screen
