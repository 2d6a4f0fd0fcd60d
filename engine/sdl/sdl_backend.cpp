#include "engine/sdl/sdl_backend.hpp"

#include "engine/audio_device.hpp"
#include "engine/log.hpp"
#include "engine/pointer.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/ui_event_system.hpp"

namespace engine::sdl {

std::unique_ptr<SdlBackend> SdlBackend::start(const WindowSettings& settings) {
    std::unique_ptr<SdlBackend> self(new SdlBackend());
    self->_library = std::make_unique<SdlLibrary>();
    if (!self->_library->ok()) return nullptr;
    self->_window = SdlWindow::open(settings, self->_library->is_offscreen());
    if (!self->_window) return nullptr;
    self->_events = std::make_unique<SdlEvents>(*self->_window);
    self->_texts = std::make_unique<TextCache>(self->_window->renderer());
    self->_pictures = std::make_unique<PictureStore>(self->_window->renderer());
    self->_draw = std::make_unique<SdlDraw>(*self->_window);
    self->_drawer = std::make_unique<SceneDrawer>(*self->_draw, *self->_pictures, *self->_texts);
    self->_ui_drawer = std::make_unique<UiDrawer>(*self->_draw, *self->_drawer, *self->_texts);
    self->_sound = install_sdl_audio();
    const auto& box = self->_window->letterbox();
    screen::set_size(box.width, box.height);
    return self;
}

SdlBackend::~SdlBackend() {
    // The mixer goes before SDL itself; sources still holding clips keep them, silent.
    if (_sound) set_audio_device(nullptr);
    _ui_drawer.reset();
    _drawer.reset();
    _draw.reset();
    _pictures.reset();
    _texts.reset();
    _events.reset();
    _window.reset();
    _library.reset();
}

Vector2 SdlBackend::to_screen(float reference_x, float reference_y) const {
    const auto& box = _window->letterbox();
    return {reference_x * box.scale, (static_cast<float>(reference_height) - reference_y) * box.scale};
}

void SdlBackend::platform_events(Scene& scene) {
    PlatformHandlers handlers;
    handlers.pause = [&](bool paused) { scene.application_pause(paused); };
    handlers.quit = [&] { scene.application_quit(); };
    handlers.pointer = [&](const PointerSample& p) {
        const Vector2 at = to_screen(p.x, p.y);
        switch (p.phase) {
            case PointerPhase::press: scene.pointer().press(at); break;
            case PointerPhase::release:
                if (p.touch) scene.pointer().lift(at);
                else scene.pointer().release(at);
                break;
            case PointerPhase::move: scene.pointer().move(at); break;
        }
    };
    // The interface takes the wheel (scroll views) and the keyboard (the focused input field).
    UiEventSystem& ui = UiEventSystem::of(scene);
    handlers.wheel = [&](float steps) { ui.pointer_scroll(scene.pointer().position(), steps); };
    handlers.text = [&](const std::string& utf8) { ui.text_input(utf8); };
    handlers.key = [&](SDL_Keycode key) {
        if (key == SDLK_BACKSPACE) ui.key_backspace();
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) ui.key_return();
    };
    _events->pump(handlers);
    // After a resize the frame (the game's screen) has a new size.
    const auto& box = _window->letterbox();
    screen::set_size(box.width, box.height);
}

void SdlBackend::draw(Scene& scene) {
    _window->begin_frame(_background);
    _drawer->draw(scene);
    _ui_drawer->draw(scene);
    // Read back before presenting: after a present the back buffer's content is undefined.
    if (!_screenshot.empty()) {
        if (_window->save_png(_screenshot)) ++_screenshots_written;
        _screenshot.clear();
    }
    if (screen::is_read_back_requested()) {
        // A frame that cannot be read is handed over empty, so the request ends either way.
        screen::Pixels frame;
        if (!_window->read_frame_rgb(frame.width, frame.height, frame.rgb)) frame = {};
        screen::deliver_read_back(std::move(frame));
    }
    _window->present();
    ++_presented;
    // Without vsync a window would spin at hundreds of frames a second: hold it near 60. Off-screen
    // runs (tests, screenshots) go as fast as they can.
    if (!_window->has_vsync() && !_window->is_offscreen()) {
        constexpr uint64_t frame_ns = 1'000'000'000ull / 60;
        const uint64_t now = SDL_GetTicks64() * 1'000'000ull;
        if (_last_present_ns != 0 && now < _last_present_ns + frame_ns)
            SDL_Delay(static_cast<Uint32>((_last_present_ns + frame_ns - now) / 1'000'000ull));
        _last_present_ns = SDL_GetTicks64() * 1'000'000ull;
    }
}

}  // namespace engine::sdl
