#pragma once
// The SDL back end as one piece: libraries, window and renderer, events, sound, text and pictures.
// As an engine::Backend it hands the platform's events to the scene at stage 1 (pointer in screen
// pixels of the letterboxed frame, pause/resume, quit, the frame's size as the screen size) and
// draws the scene at stage 7.
#include <filesystem>
#include <memory>

#include "engine/backend.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/scaled_copies.hpp"
#include "engine/sdl/scene_drawer.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "engine/sdl/sdl_events.hpp"
#include "engine/sdl/sdl_library.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_drawer.hpp"

namespace engine::sdl {

class SdlBackend final : public Backend {
public:
    // Null (with an error line) when SDL cannot start or nothing can be drawn.
    static std::unique_ptr<SdlBackend> start(const WindowSettings& settings);
    ~SdlBackend() override;

    SdlWindow& window() { return *_window; }
    SdlEvents& events() { return *_events; }
    TextCache& texts() { return *_texts; }
    PictureStore& pictures() { return *_pictures; }
    SdlDraw& draw() { return *_draw; }
    SceneDrawer& drawer() { return *_drawer; }
    bool has_sound() const { return _sound; }

    // The colour of the frame behind the scene (the bars stay black).
    Rgba8 _background{0, 0, 0, 255};
    // Draws the next frame, whether anything changed or not, and writes it to this PNG file.
    void request_screenshot(std::filesystem::path file);
    // Screenshots written so far; a request whose file could not be written is not counted.
    uint64_t screenshots_written() const { return _screenshots_written; }
    // Between two frames of the loop: in a window, keeps to the display rate and waits while
    // nothing moves (FramePacer); off-screen, returns at once. Paused (minimised, in the
    // background), at least 50 ms go by.
    void wait_for_next_frame(const FrameLoop& loop);
    const FramePacer& pacer() const { return _pacer; }

    void platform_events(Scene& scene) override;
    void draw(Scene& scene) override;
    uint64_t presented_frames() const { return _presented; }
    // A reference-frame point as a screen point (pixels of the frame from its bottom left).
    Vector2 to_screen(float reference_x, float reference_y) const;

private:
    SdlBackend() = default;
    std::unique_ptr<SdlLibrary> _library;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<ScaledCopies> _copies;
    std::unique_ptr<SdlEvents> _events;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<PictureStore> _pictures;
    std::unique_ptr<SdlDraw> _draw;
    std::unique_ptr<SceneDrawer> _drawer;
    std::unique_ptr<UiDrawer> _ui_drawer;
    std::filesystem::path _screenshot;
    uint64_t _screenshots_written = 0;
    bool _sound = false;
    uint64_t _presented = 0;
    FramePacer _pacer;
};

}  // namespace engine::sdl
