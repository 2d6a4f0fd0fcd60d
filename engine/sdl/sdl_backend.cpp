#include "engine/sdl/sdl_backend.hpp"

#include "engine/audio_device.hpp"
#include "engine/log.hpp"
#include "engine/sdl/sdl_audio.hpp"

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
    self->_sound = install_sdl_audio();
    return self;
}

SdlBackend::~SdlBackend() {
    // The mixer goes before SDL itself; sources still holding clips keep them alive but silent.
    if (_sound) set_audio_device(nullptr);
    _draw.reset();
    _pictures.reset();
    _texts.reset();
    _events.reset();
    _window.reset();
    _library.reset();
}

void SdlBackend::draw_frame(Rgba8 background, const std::function<void(SdlDraw&)>& draw_scene,
                            const std::filesystem::path& screenshot) {
    _window->begin_frame(background);
    if (draw_scene) draw_scene(*_draw);
    // Read back before presenting: after a present the back buffer's content is undefined.
    if (!screenshot.empty()) _window->save_png(screenshot);
    _window->present();
    ++_presented;
}

}  // namespace engine::sdl
