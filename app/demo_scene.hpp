#pragma once
// A small demo until the game scene exists: a few tiles, a text and a tile moving back and forth,
// so that every part of the back end is exercised.
#include "engine/sdl/sdl_backend.hpp"

class DemoScene {
public:
    void step();
    void draw(engine::sdl::SdlBackend& backend, engine::sdl::SdlDraw& draw);
    engine::sdl::Rgba8 background() const { return {24, 28, 48, 255}; }
    void on_application_pause(bool paused);
    void on_application_quit();
    void on_pointer(const engine::sdl::PointerSample& pointer);

private:
    double _time = 0.0;
    int _presses = 0;
};
