#pragma once
// SDL with the dummy video driver: a hidden window drawn by the software renderer, no display
// needed. The assets come from the source tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/assets.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/scene_drawer.hpp"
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
    // A 540 × 960 window (half the reference frame) with the drawing pieces the back end uses.
    void open_drawing() {
        open_window();
        engine::screen::set_size(540, 960);
        pictures = std::make_unique<engine::sdl::PictureStore>(window->renderer());
        texts = std::make_unique<engine::sdl::TextCache>(window->renderer());
        draw = std::make_unique<engine::sdl::SdlDraw>(*window);
        drawer = std::make_unique<engine::sdl::SceneDrawer>(*draw, *pictures, *texts);
    }
    void TearDown() override {
        // Fonts and textures go before SDL itself.
        drawer.reset();
        draw.reset();
        texts.reset();
        pictures.reset();
        window.reset();
        library.reset();
    }
    std::unique_ptr<engine::sdl::SdlLibrary> library;
    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::unique_ptr<engine::sdl::PictureStore> pictures;
    std::unique_ptr<engine::sdl::TextCache> texts;
    std::unique_ptr<engine::sdl::SdlDraw> draw;
    std::unique_ptr<engine::sdl::SceneDrawer> drawer;
};
