#include "engine/sdl/sdl_library.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/log.hpp"

namespace engine::sdl {

SdlLibrary::SdlLibrary() {
    // Touch arrives as finger events; the pointer code merges them with the mouse itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Pictures are drawn scaled to the window: smooth them rather than drop pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("sdl, could not start the video library, ex: ") + SDL_GetError());
        return;
    }
    if (TTF_Init() != 0) {
        log::error(std::string("sdl, could not start the font library, ex: ") + TTF_GetError());
        return;
    }
    _ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log::error(std::string("sdl, could not start the picture library, ex: ") + IMG_GetError());
        return;
    }
    _image = true;
    _ok = true;
}

SdlLibrary::~SdlLibrary() {
    if (_image) IMG_Quit();
    if (_ttf) TTF_Quit();
    SDL_Quit();
}

std::string SdlLibrary::video_driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

}  // namespace engine::sdl
