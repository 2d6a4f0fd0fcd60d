#include "engine/sdl/sdl_backend.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "engine/audio_device.hpp"
#include "engine/heap_settings.hpp"
#include "engine/log.hpp"
#include "engine/pointer.hpp"
#include "engine/redraw.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/sdl_audio.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/url.hpp"

namespace engine::sdl {
namespace {

#if defined(__linux__)
// SDL starts xdg-open in a process of its own and cannot tell when it is missing.
bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && access((std::string(folder) + "/" + program).c_str(), X_OK) == 0) return true;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return false;
}
#endif

// The desktop's handler for the link (xdg-open on Linux): a browser, a mail client.
bool open_on_desktop(const std::string& link, std::string& error) {
#if defined(__linux__)
    if (!on_path("xdg-open")) {
        error = "xdg-open is not installed";
        return false;
    }
#endif
    if (SDL_OpenURL(link.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::start(const WindowSettings& settings) {
    keep_heap_small();
    std::unique_ptr<SdlBackend> self(new SdlBackend());
    self->_library = std::make_unique<SdlLibrary>();
    if (!self->_library->ok()) return nullptr;
    self->_window = SdlWindow::open(settings, self->_library->is_offscreen());
    if (!self->_window) return nullptr;
    self->_events = std::make_unique<SdlEvents>(*self->_window);
    self->_copies = std::make_unique<ScaledCopies>(
        self->_window->renderer(), static_cast<int64_t>(self->_window->output_width()) * self->_window->output_height());
    self->_texts = std::make_unique<TextCache>(self->_window->renderer(), 256, self->_copies.get());
    self->_pictures = std::make_unique<PictureStore>(self->_window->renderer(), self->_copies.get());
    self->_draw = std::make_unique<SdlDraw>(*self->_window);
    self->_draw->use_scaled_copies(self->_copies.get());
    self->_drawer = std::make_unique<SceneDrawer>(*self->_draw, *self->_pictures, *self->_texts);
    self->_ui_drawer = std::make_unique<UiDrawer>(*self->_draw, *self->_drawer, *self->_texts);
    self->_sound = install_sdl_audio();
    self->_pacer = FramePacer(self->_window->refresh_rate());
    const auto& box = self->_window->letterbox();
    screen::set_size(box.width, box.height);
    // Off-screen runs are tests and screenshots: links stay in the log.
    url::set_opener(self->_window->is_offscreen() ? url::Opener{} : url::Opener{open_on_desktop});
    // Work posted from other threads ends a quiet wait.
    const Uint32 wake_event = SDL_RegisterEvents(1);
    if (wake_event != static_cast<Uint32>(-1))
        redraw::set_waker([wake_event] {
            SDL_Event event{};
            event.type = wake_event;
            SDL_PushEvent(&event);
        });
    return self;
}

SdlBackend::~SdlBackend() {
    // The mixer goes before SDL itself; sources still holding clips keep them, silent.
    if (_sound) set_audio_device(nullptr);
    url::set_opener(nullptr);
    redraw::set_waker(nullptr);
    _ui_drawer.reset();
    _drawer.reset();
    _draw.reset();
    _pictures.reset();
    _texts.reset();
    _copies.reset();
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
    if (_events->pump(handlers)) redraw::request();
    // After a resize the frame (the game's screen) has a new size.
    const auto& box = _window->letterbox();
    screen::set_size(box.width, box.height);
}

void SdlBackend::request_screenshot(std::filesystem::path file) {
    _screenshot = std::move(file);
    redraw::request();  // the next frame is drawn, whatever moves
}

void SdlBackend::wait_for_next_frame(const FrameLoop& loop) {
    if (_events->paused()) SDL_Delay(50);  // minimised or in the background: stay cheap
    if (_window->is_offscreen()) return;
    _pacer.after_frame(loop);
}

void SdlBackend::draw(Scene& scene) {
    _copies->next_frame();
    _copies->set_window_pixels(static_cast<int64_t>(_window->output_width()) * _window->output_height());
    _drawer->draw(scene, _background, [&] { _ui_drawer->record_still(scene); });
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
}

}  // namespace engine::sdl
