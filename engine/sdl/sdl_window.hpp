#pragma once
// The game window and its SDL_Renderer. Portrait, resizable, high-DPI aware: drawing happens in
// output pixels (which can be more than the window's points), and the 1080 × 1920 frame is
// letterboxed into them. Hardware rendering where there is one, the software renderer otherwise;
// with the dummy video driver the software renderer draws into an off-screen surface.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/letterbox.hpp"

namespace engine::sdl {

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Ombrevane";
    bool vsync = true;
};

struct Rgba8 {
    Uint8 r = 0, g = 0, b = 0, a = 255;
};

class SdlWindow {
public:
    // Null (and an error line) when neither a window nor an off-screen surface can be made.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, bool offscreen);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    bool is_software() const { return _software; }
    // Whether the renderer says its present waits for the display (SDL's software renderer says so
    // without doing it).
    bool has_vsync() const { return _vsync; }
    // The refresh rate of the window's display in Hz, 0 when unknown.
    int refresh_rate() const;
    bool is_offscreen() const { return _offscreen; }
    const Letterbox& letterbox() const { return _letterbox; }
    // The pixel format of the window's (or the off-screen surface's) pixels.
    Uint32 pixel_format() const;
    int output_width() const { return _output_w; }
    int output_height() const { return _output_h; }
    // Output pixels per window point (2 on a high-DPI screen).
    float pixel_density_x() const { return _density_x; }
    float pixel_density_y() const { return _density_y; }

    // Re-reads the output size after a resize or a move between screens.
    void refresh_size();
    // Clears the whole output (the bars) and fills the frame with the background colour.
    void begin_frame(Rgba8 background);
    // Starts the frame from a picture of the whole output (bars included) instead: one opaque copy.
    void begin_frame_with(SDL_Texture* whole_output);
    void present();
    // Writes what has been drawn since begin_frame (call before present) to a PNG file.
    bool save_png(const std::filesystem::path& file) const;
    // Reads the letterboxed frame (the game's screen) drawn since begin_frame as RGB rows from the
    // top; false, with an error line, when the renderer cannot read it.
    bool read_frame_rgb(int& width, int& height, std::vector<uint8_t>& rgb) const;
    // Reads one output pixel of the current frame (tests).
    Rgba8 read_pixel(int x, int y) const;

private:
    SdlWindow() = default;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // only when drawing off-screen without a window
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _vsync = false;
    bool _offscreen = false;
    int _output_w = 0;
    int _output_h = 0;
    float _density_x = 1.0f;
    float _density_y = 1.0f;
    Letterbox _letterbox;
};

}  // namespace engine::sdl
