#pragma once
// The SDL back end as one piece: libraries, window and renderer, events, sound, text and pictures.
// A frame loop takes its events at stage 1 (pump_events) and its drawing at stage 7 (draw_frame).
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/sdl/picture_store.hpp"
#include "engine/sdl/sdl_draw.hpp"
#include "engine/sdl/sdl_events.hpp"
#include "engine/sdl/sdl_library.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/sdl/text_cache.hpp"

namespace engine::sdl {

class SdlBackend {
public:
    // Null (with an error line) when SDL cannot start or nothing can be drawn.
    static std::unique_ptr<SdlBackend> start(const WindowSettings& settings);
    ~SdlBackend();

    SdlWindow& window() { return *_window; }
    SdlEvents& events() { return *_events; }
    TextCache& texts() { return *_texts; }
    PictureStore& pictures() { return *_pictures; }
    SdlDraw& draw() { return *_draw; }
    bool has_sound() const { return _sound; }

    // What the platform events do (set by the scene's owner).
    PlatformHandlers handlers;

    void pump_events() { _events->pump(handlers); }
    bool quit_requested() const { return _events->quit_requested(); }
    // Clears, lets the scene draw, writes the frame to screenshot when one is given, presents.
    void draw_frame(Rgba8 background, const std::function<void(SdlDraw&)>& draw_scene,
                    const std::filesystem::path& screenshot = {});
    uint64_t presented_frames() const { return _presented; }

private:
    SdlBackend() = default;
    std::unique_ptr<SdlLibrary> _library;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlEvents> _events;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<PictureStore> _pictures;
    std::unique_ptr<SdlDraw> _draw;
    bool _sound = false;
    uint64_t _presented = 0;
};

}  // namespace engine::sdl
