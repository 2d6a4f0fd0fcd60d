#pragma once
// The size of the screen (the window's drawable area) in pixels; the back end sets it. Screen
// points are measured in pixels from the bottom-left corner, y upwards.
namespace engine::screen {

int width();
int height();
void set_size(int width, int height);

}  // namespace engine::screen
