#pragma once
// Start and end of the SDL libraries (video and events, fonts, pictures). Sound opens separately
// (SdlAudio), so a machine without a sound device still gets a window.
#include <string>

namespace engine::sdl {

class SdlLibrary {
public:
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    bool ok() const { return _ok; }
    // The video driver in use ("x11", "wayland", "dummy", ...).
    std::string video_driver() const;
    bool is_offscreen() const { return video_driver() == "dummy" || video_driver() == "offscreen"; }

private:
    bool _ok = false;
    bool _ttf = false;
    bool _image = false;
};

}  // namespace engine::sdl
