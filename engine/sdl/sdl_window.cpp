/*
 * Opens the window and its renderer, keeps the output size and letterbox, starts and shows frames,
 * and reads pixels back. open() falls back step by step, down to a software renderer on a surface
 * in memory, and the destructor releases whatever was made. refresh_size() works out the size,
 * density and letterbox that the frame and read-back methods use, so it has to run again when the
 * output size changes. A frame starts with begin_frame() or begin_frame_with(), both of which
 * leave drawing clipped to the letterbox, and ends with present(). Screenshots are encoded in
 * memory first and then written to the file.
 */
#include "engine/sdl/sdl_window.hpp"

#include <SDL_image.h>

#include <fcntl.h>

#include <cstring>
#include <vector>

#include "engine/file_read.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"

namespace engine::sdl {
namespace {

// Copied into a string, because SDL keeps the message in a buffer of its own that a later error
// overwrites.
std::string error_text() { return SDL_GetError(); }

// A stream SDL_image writes its PNG into, so the file itself is opened and written by us.
struct GrowingBuffer {
    std::vector<uint8_t> bytes;
    // The next write goes here; after a seek it may lie before or beyond the end of bytes.
    size_t at = 0;
};

Sint64 buffer_size(SDL_RWops* ops) { return static_cast<Sint64>(static_cast<GrowingBuffer*>(ops->hidden.unknown.data1)->bytes.size()); }

Sint64 buffer_seek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* buffer = static_cast<GrowingBuffer*>(ops->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(buffer->at)
                                                                           : static_cast<Sint64>(buffer->bytes.size());
    // SDL_SetError returns -1, the answer a failed seek has to give. With 10 bytes held, -4 from
    // the end gives position 6 and -11 is refused. A position past the end is allowed.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    buffer->at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(buffer->at);
}

// The stream is for writing only; zero objects read means there is nothing to get.
size_t buffer_read(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t buffer_write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* buffer = static_cast<GrowingBuffer*>(ops->hidden.unknown.data1);
    const size_t n = size * count;
    // Grows only for the part past the end, so writing after a seek back replaces bytes: 4 bytes
    // at position 8 of 10 overwrite two and grow the buffer to 12. A gap left by a seek past the
    // end is filled with zeros.
    if (buffer->bytes.size() < buffer->at + n) buffer->bytes.resize(buffer->at + n);
    std::memcpy(buffer->bytes.data() + buffer->at, data, n);
    buffer->at += n;
    // SDL expects the number of objects written, not of bytes.
    return count;
}

int buffer_close(SDL_RWops* ops) {
    // Frees the stream object only; the GrowingBuffer belongs to encode_png() and is still needed
    // after the close.
    SDL_FreeRW(ops);
    return 0;
}

// The PNG file's bytes, or nothing with the reason in `problem`.
bool encode_png(SDL_Surface* shot, std::vector<uint8_t>& png, std::string& problem) {
    GrowingBuffer buffer;
    SDL_RWops* ops = SDL_AllocRW();
    if (ops == nullptr) {
        problem = error_text();
        return false;
    }
    ops->size = buffer_size;
    ops->seek = buffer_seek;
    ops->read = buffer_read;
    ops->write = buffer_write;
    ops->close = buffer_close;
    ops->type = SDL_RWOPS_UNKNOWN;
    // The callbacks find their buffer through this pointer, so the buffer has to outlive the
    // stream.
    ops->hidden.unknown.data1 = &buffer;
    // The 1 has SDL_image close the stream, which frees it through buffer_close(), so ops must not
    // be used or freed afterwards.
    if (IMG_SavePNG_RW(shot, ops, 1) != 0) {
        problem = IMG_GetError();
        return false;
    }
    // Moved out only on success; after a failure the caller's png is as it was.
    png = std::move(buffer.bytes);
    return true;
}

// Like every file the game writes: only a regular file (a FIFO or a device is refused at once, not
// waited on), and a failed write or close is a failure, not a written screenshot.
bool write_png_file(const std::filesystem::path& file, const std::vector<uint8_t>& png, std::string& problem) {
    OpenFile out = open_regular_file(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (!out.is_open()) {
        problem = out.problem();
        return false;
    }
    if (!write_all(out.fd(), png.data(), png.size(), problem)) return false;
    // Closed explicitly for the result, since some file systems report a write error only at this
    // point.
    if (!out.close()) {
        problem = out.problem();
        return false;
    }
    return true;
}

// The software renderer composes the frame in memory; by default SDL would then show it through a
// GL texture, which without a GPU (a virtual display) is one more software pass per frame. Handing
// the frame to the window system as it is costs less.
void present_software_frames_directly() { SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT); }

// The hint is null when nobody has set it; the name is compared without regard to case.
bool software_asked() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
}

SDL_Renderer* create_renderer(SDL_Window* window, bool offscreen, bool vsync, bool& software) {
    // Set before the renderer is created so that it is in force when the window's frame is first
    // set up. Its default priority gives way to a value from the environment.
    if (software_asked()) present_software_frames_directly();
    if (!offscreen) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            // Read back rather than assumed: when the driver hint names the software renderer, SDL
            // hands it out even for a request for an accelerated one.
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            return r;
        }
        log::warning("sdl, no hardware renderer, using the software renderer, ex: " + error_text());
        present_software_frames_directly();
    }
    // Reached for an off-screen window or after the hardware renderer failed. The result may still
    // be null, which open() answers with a surface in memory.
    software = true;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Returns null only when no renderer could be made in any way; a missing window alone is not a
// failure.
std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, bool offscreen) {
    // Owned from the start, so the early return below releases what was made up to then through
    // the destructor.
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0u);
    self->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (self->_window != nullptr) {
        self->_renderer = create_renderer(self->_window, offscreen, settings.vsync, self->_software);
        if (self->_renderer == nullptr) {
            log::warning("sdl, no renderer for the window, drawing off-screen, ex: " + error_text());
            // A window without a renderer is given up, so that a null _window tells the other
            // methods that drawing goes to the surface.
            SDL_DestroyWindow(self->_window);
            self->_window = nullptr;
        }
    } else {
        log::warning("sdl, could not open a window, drawing off-screen, ex: " + error_text());
    }
    if (self->_renderer == nullptr) {
        self->_surface = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws straight into this surface, which therefore has to live as long as
        // the renderer does.
        if (self->_surface != nullptr) self->_renderer = SDL_CreateSoftwareRenderer(self->_surface);
        self->_software = true;
        if (self->_renderer == nullptr) {
            log::error("sdl, could not draw at all, ex: " + error_text());
            return nullptr;
        }
    }
    SDL_RendererInfo info{};
    // Records what the renderer really does, which may differ from the setting asked for.
    if (SDL_GetRendererInfo(self->_renderer, &info) == 0) self->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Without a window the result counts as off-screen even if the caller wanted one.
    self->_offscreen = offscreen || self->_window == nullptr;
    SDL_SetRenderDrawBlendMode(self->_renderer, SDL_BLENDMODE_BLEND);
    // Needs the renderer, and has to come before the log line, which prints the output size it
    // finds.
    self->refresh_size();
    log::info(format_text("sdl, window {0} x {1} points, {2} x {3} pixels, {4} renderer", settings.width,
                          settings.height, self->_output_w, self->_output_h,
                          self->_software ? "software" : "hardware"));
    return self;
}

SdlWindow::~SdlWindow() {
    // The renderer goes first, because it still refers to the surface or window it draws to.
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

void SdlWindow::refresh_size() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) {
        // If the renderer cannot tell its size, the surface's own is used, or 0 x 0 when there is
        // none.
        w = _surface != nullptr ? _surface->w : 0;
        h = _surface != nullptr ? _surface->h : 0;
    }
    _output_w = w;
    _output_h = h;
    // Output pixels per window point: a window 800 points wide with 1600 output pixels has density
    // 2. It stays 1 without a window or when the window reports no size, which also avoids
    // dividing by zero.
    _density_x = _density_y = 1.0f;
    if (_window != nullptr) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(_window, &pw, &ph);
        if (pw > 0 && ph > 0) {
            _density_x = static_cast<float>(w) / static_cast<float>(pw);
            _density_y = static_cast<float>(h) / static_cast<float>(ph);
        }
    }
    _letterbox = Letterbox::fit(w, h);
}

void SdlWindow::begin_frame(Rgba8 background) {
    // The viewport and clip of the previous frame would otherwise still confine the fill below.
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The whole output is cleared to black first; what the frame below does not cover remains as
    // the bars.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_Rect frame{_letterbox.x, _letterbox.y, _letterbox.width, _letterbox.height};
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, 255);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);  // opaque: a plain fill
    SDL_RenderFillRect(_renderer, &frame);
    // Back to the mode open() sets, for whatever draws next without choosing one.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Nothing drawn for the frame spills into the bars.
    SDL_RenderSetClipRect(_renderer, &frame);
}

Uint32 SdlWindow::pixel_format() const {
    // Without a window the surface is the drawing target, so its format is the one that counts.
    if (_surface != nullptr) return _surface->format->format;
    const Uint32 unknown = SDL_PIXELFORMAT_UNKNOWN, fallback = SDL_PIXELFORMAT_ARGB8888;
    const Uint32 format = _window != nullptr ? SDL_GetWindowPixelFormat(_window) : unknown;
    return format != unknown ? format : fallback;
}

void SdlWindow::begin_frame_with(SDL_Texture* whole_output) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // A texture keeps its tint, alpha and blend mode from earlier draws; these three lines make
    // its pixels arrive unchanged.
    SDL_SetTextureColorMod(whole_output, 255, 255, 255);
    SDL_SetTextureAlphaMod(whole_output, 255);
    SDL_SetTextureBlendMode(whole_output, SDL_BLENDMODE_NONE);
    // Stretched over the whole output, bars included, which is why no clear is needed. A texture
    // of another size would be scaled.
    SDL_RenderCopy(_renderer, whole_output, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_Rect frame{_letterbox.x, _letterbox.y, _letterbox.width, _letterbox.height};
    // Ends in the same state as begin_frame(), blending on and the letterbox as clip, so drawing
    // goes on alike after either.
    SDL_RenderSetClipRect(_renderer, &frame);
}

void SdlWindow::present() { SDL_RenderPresent(_renderer); }

int SdlWindow::refresh_rate() const {
    SDL_DisplayMode mode{};
    // Zero stands for an unknown rate, here and where SDL itself reports none, so check for it
    // before dividing by the result.
    if (_window == nullptr || SDL_GetWindowDisplayMode(_window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool SdlWindow::save_png(const std::filesystem::path& file) const {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _output_w, _output_h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (shot == nullptr) {
        log::error("sdl, screenshot, could not make a surface, ex: " + error_text());
        return false;
    }
    // Call this before present(), after which SDL does not promise what the back buffer holds. The
    // format has to be the surface's own, as the pixels go straight into it.
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot->pixels, shot->pitch) == 0;
    if (!ok) log::error("sdl, screenshot, could not read the screen, ex: " + error_text());
    std::vector<uint8_t> png;
    std::string problem;
    // The file is opened only once the encoding has worked, so a failed encoding leaves an
    // existing file untouched.
    if (ok && !(encode_png(shot, png, problem) && write_png_file(file, png, problem))) {
        log::error("sdl, screenshot, could not write " + file.string() + ", ex: " + problem);
        ok = false;
    }
    // Reached on success and failure alike, so the surface is freed either way.
    SDL_FreeSurface(shot);
    if (ok) log::info("sdl, screenshot written to " + file.string());
    return ok;
}

bool SdlWindow::read_frame_rgb(int& width, int& height, std::vector<uint8_t>& rgb) const {
    SDL_Rect frame{_letterbox.x, _letterbox.y, _letterbox.width, _letterbox.height};
    // Three bytes per pixel with no padding between rows: a 540 x 960 frame takes 1,555,200 bytes.
    // Multiplied as size_t so that a large frame does not overflow int.
    rgb.assign(static_cast<size_t>(frame.w) * static_cast<size_t>(frame.h) * 3, 0);
    if (SDL_RenderReadPixels(_renderer, &frame, SDL_PIXELFORMAT_RGB24, rgb.data(), frame.w * 3) != 0) {
        log::error("sdl, read_frame_rgb, could not read the screen, ex: " + error_text());
        // On failure width and height are left as they were, but rgb has already been replaced by
        // zeros.
        return false;
    }
    width = frame.w;
    height = frame.h;
    return true;
}

Rgba8 SdlWindow::read_pixel(int x, int y) const {
    Uint32 pixel = 0;
    // In output pixels, not in reference units.
    SDL_Rect one{x, y, 1, 1};
    Rgba8 out;
    // If reading fails, the default colour is returned and nothing is logged, so a caller cannot
    // tell the two cases apart.
    if (SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4) == 0) {
        // RGBA8888 names the order within the 32-bit value, red on top, so the shifts hold for
        // either byte order: 0x11223344 gives red 0x11 and alpha 0x44.
        out.r = static_cast<Uint8>(pixel >> 24);
        out.g = static_cast<Uint8>(pixel >> 16);
        out.b = static_cast<Uint8>(pixel >> 8);
        out.a = static_cast<Uint8>(pixel);
    }
    return out;
}

}  // namespace engine::sdl
