#pragma once
// SDL with the dummy video driver: a hidden window drawn by the software renderer, no display
// needed. The assets come from the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/assets.hpp"
#include "engine/sdl/sdl_library.hpp"
#include "engine/sdl/sdl_window.hpp"

class OffscreenSdl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
        library = std::make_unique<engine::sdl::SdlLibrary>();
        ASSERT_TRUE(library->ok());
        ASSERT_TRUE(library->is_offscreen());
    }
    void open_window(int w = 540, int h = 960) {
        engine::sdl::WindowSettings settings;
        settings.width = w;
        settings.height = h;
        window = engine::sdl::SdlWindow::open(settings, true);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        window.reset();
        library.reset();
    }
    std::unique_ptr<engine::sdl::SdlLibrary> library;
    std::unique_ptr<engine::sdl::SdlWindow> window;
};
