// The scenery composed into one picture: made again exactly when what it shows changes, and drawn
// as the layers themselves would be.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/scaled_copies.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "sdl_fixture.hpp"

namespace engine::sdl {
namespace {

constexpr Rgba8 background{24, 28, 48, 255};

class ComposedScenery : public OffscreenSdl {
protected:
    // The drawing pieces as the back end has them, kept copies included, in a window of this size.
    void open(int w, int h) {
        close();
        scene = std::make_unique<Scene>();
        open_window(w, h);
        screen::set_size(window->letterbox().width, window->letterbox().height);
        copies = std::make_unique<ScaledCopies>(window->renderer(), static_cast<int64_t>(w) * h);
        pictures = std::make_unique<PictureStore>(window->renderer(), copies.get());
        texts = std::make_unique<TextCache>(window->renderer(), 256, copies.get());
        draw = std::make_unique<SdlDraw>(*window);
        draw->use_scaled_copies(copies.get());
        drawer = std::make_unique<SceneDrawer>(*draw, *pictures, *texts);
        auto& cam = scene->create_object("Camera");
        cam.transform().set_position({0, 0, -10});
        cam.add_component<Camera>().set_orthographic_size(9.6f);
    }
    void close() {
        scene.reset();
        drawer.reset();
        draw.reset();
        texts.reset();
        pictures.reset();
        copies.reset();
        window.reset();
    }
    void TearDown() override {
        close();
        OffscreenSdl::TearDown();
    }
    SpriteRenderer& layer(const std::string& picture, Vector3 at, Vector3 scale, int order, Color color = Color::white()) {
        auto& o = scene->create_object(picture);
        o.transform().set_position(at);
        o.transform().set_local_scale(scale);
        auto& r = o.add_component<SpriteRenderer>();
        r.set_sprite(Sprite::from_texture(load_texture("pictures/scenery/" + picture + ".png")));
        r.set_color(color);
        r.set_sorting_order(order);
        return r;
    }
    // A night: the sky, tinted stars, hills with a "_Tint" over them and the moon.
    SpriteRenderer& night() {
        layer("backgrounds/night_sky", {0, 0, 0}, {80, 4, 1}, -120);
        layer("backgrounds/night_stars", {0.3f, 2, 0}, {2, 2, 1}, -118, Color{0.8f, 0.9f, 1.0f, 1});
        layer("backgrounds/night_moon", {-2, 5, 0}, {1, 1, 1}, -117);
        SpriteRenderer& hills = layer("backgrounds/night_hills_far", {0.1f, -5, 0}, {2, 2, 1}, -116, Color{0.6f, 0.5f, 0.9f, 1});
        Material tint;
        tint.set_color("_Tint", Color{1, 0.4f, 0.2f, 0.3f});
        hills.set_property_block(tint);
        return hills;
    }
    // Each channel of the frame (bars included), top row first.
    std::vector<Uint8> frame_pixels() {
        std::vector<Uint8> rgb;
        for (int y = 0; y < window->output_height(); ++y)
            for (int x = 0; x < window->output_width(); ++x) {
                const Rgba8 c = window->read_pixel(x, y);
                rgb.insert(rgb.end(), {c.r, c.g, c.b});
            }
        return rgb;
    }
    void composed_frames(int n) {
        for (int i = 0; i < n; ++i) {
            copies->next_frame();
            drawer->draw(*scene, background);
        }
    }
    // The frame on screen, against the scene drawn again layer by layer (as frame after frame
    // draws it: the second time from kept copies), each channel within 1.
    bool matches_layer_by_layer() {
        const std::vector<Uint8> composed = frame_pixels();
        for (int i = 0; i < 2; ++i) {
            copies->next_frame();
            window->begin_frame(background);
            drawer->draw(*scene);
        }
        const std::vector<Uint8> layer_by_layer = frame_pixels();
        const size_t off = channels_apart(composed, layer_by_layer);
        EXPECT_EQ(off, 0u) << "channels more than 1 apart, of " << composed.size();
        return composed.size() == layer_by_layer.size() && off == 0;
    }
    static size_t channels_apart(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
        size_t off = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::abs(a[i] - b[i]) > 1) ++off;
        return off;
    }
    std::unique_ptr<ScaledCopies> copies;
    std::unique_ptr<Scene> scene;
};

TEST_F(ComposedScenery, ComposedAgainOnlyWhenALayerLandsOnOtherPixelsOrTheWindowChanges) {
    open(540, 960);
    SpriteRenderer& hills = night();
    SpriteRenderer& board = layer("game/extension_plain", {0, 0, 0}, {1, 1, 1}, 0);
    scene->start();
    // One output pixel is 19.2 / 960 = 0.02 world units.
    struct Case {
        std::string what;
        std::function<void()> change;
        bool composed;
    };
    const std::vector<Case> cases{
        {"nothing changed", [] {}, false},
        {"a layer moved by a tenth of a pixel", [&] { hills.transform().set_position({0.102f, -5, 0}); }, false},
        // Still for frames, the board is in the composed picture; it leaves it when it moves, and
        // comes back only once it has stood still again.
        {"the still board over the scenery moved", [&] { board.transform().set_position({1, 1, 0}); }, true},
        {"the board, just moved, changed colour", [&] { board.set_color({1, 0, 0, 1}); }, false},
        {"a layer moved a whole pixel", [&] { hills.transform().set_position({0.122f, -5, 0}); }, true},
        {"a layer changed colour", [&] { hills.set_color({0.5f, 0.5f, 0.9f, 1}); }, true},
        {"a layer hidden", [&] { hills.set_enabled(false); }, true},
        {"the window's size changed",
         [&] {
             SDL_SetWindowSize(window->window(), 600, 960);
             SDL_PumpEvents();
             window->refresh_size();
         },
         true},
    };
    drawer->draw(*scene, background);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawer->draw(*scene, background);  // anything the last change left to settle
        const uint64_t before = drawer->compositions();
        c.change();
        drawer->draw(*scene, background);
        EXPECT_EQ(drawer->compositions() - before, c.composed ? 1u : 0u);
    }
    EXPECT_EQ(window->output_width(), 600) << "the window took its new size";
}

TEST_F(ComposedScenery, AFrameDrawnThroughTheComposedPictureEqualsOneDrawnLayerByLayer) {
    struct Case {
        std::string what;
        int width, height;
        std::function<void()> build;
    };
    const std::vector<Case> cases{
        {"the night alone", 540, 960, [this] { night(); }},
        {"the in-game picture, half faded, and a board over the night", 540, 960,
         [this] {
             night();
             layer("game/harbour", {0, -3, 0}, {1, 1, 1}, -110, Color{1, 1, 1, 0.5f});
             layer("game/extension_plain", {0, 0, 0}, {2, 2, 1}, 0, Color{0.2f, 0.8f, 0.3f, 0.7f});
         }},
        {"a wide window, with bars", 720, 960, [this] { night(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.width, c.height);
        c.build();
        scene->start();
        // Layer by layer as frame after frame draws them: the second frame from kept copies.
        for (int i = 0; i < 2; ++i) {
            copies->next_frame();
            window->begin_frame(background);
            drawer->draw(*scene);
        }
        const std::vector<Uint8> layer_by_layer = frame_pixels();
        // The second frame is drawn from the picture the first composed.
        for (int i = 0; i < 2; ++i) {
            copies->next_frame();
            drawer->draw(*scene, background);
        }
        EXPECT_EQ(drawer->compositions(), 1u);
        const std::vector<Uint8> composed = frame_pixels();
        ASSERT_EQ(composed.size(), layer_by_layer.size());
        EXPECT_EQ(channels_apart(composed, layer_by_layer), 0u) << "channels more than 1 apart, of " << composed.size();
    }
}

// Only the band where a layer was and is gets composed again; the frame still equals one drawn
// layer by layer.
TEST_F(ComposedScenery, ALayerThatMovesIsComposedAgainOnlyWhereItChangedAndStillMatches) {
    struct Case {
        std::string what;
        std::function<void(SpriteRenderer& hills, SpriteRenderer& moon)> change;
    };
    const std::vector<Case> cases{
        {"the hills scrolled three pixels", [](SpriteRenderer& hills, SpriteRenderer&) {
             hills.transform().set_position({0.16f, -5, 0});
         }},
        {"the moon moved up and the hills changed colour", [](SpriteRenderer& hills, SpriteRenderer& moon) {
             moon.transform().set_position({-2, 5.3f, 0});
             hills.set_color({0.4f, 0.7f, 0.9f, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(540, 960);
        SpriteRenderer& hills = night();
        SpriteRenderer& moon = layer("backgrounds/night_moon", {-2, 5, 0}, {1, 1, 1}, -115);
        layer("game/extension_plain", {0, 0, 0}, {2, 2, 1}, 0, Color{0.2f, 0.8f, 0.3f, 0.7f});
        scene->start();
        composed_frames(2);
        c.change(hills, moon);
        composed_frames(2);
        // Once for the change, once for the board joining in its fourth still frame: both in part.
        EXPECT_EQ(drawer->compositions(), 3u);
        EXPECT_EQ(drawer->partial_compositions(), 2u);
        EXPECT_TRUE(matches_layer_by_layer());
    }
}

// A board that stands still joins the composed picture (composed again only where it is), and the
// frame drawn from it still equals one drawn layer by layer, before and after the board moves.
TEST_F(ComposedScenery, AStillBoardJoinsTheComposedPictureAndLeavesItWhenItMoves) {
    open(540, 960);
    night();
    SpriteRenderer& board = layer("game/extension_plain", {0, 0, 0}, {2, 2, 1}, 0, Color{0.2f, 0.8f, 0.3f, 0.7f});
    layer("game/extension_plain", {1, -2, 0}, {1, 1, 1}, 1, Color{0.9f, 0.3f, 0.3f, 0.8f});
    scene->start();
    composed_frames(1);
    EXPECT_EQ(drawer->compositions(), 1u) << "the scenery alone at first";
    composed_frames(6);
    EXPECT_EQ(drawer->compositions(), 2u) << "then once more with what stood still over it";
    EXPECT_EQ(drawer->partial_compositions(), 1u);
    composed_frames(1);
    EXPECT_TRUE(matches_layer_by_layer());
    board.transform().set_position({0.5f, 0.5f, 0});
    composed_frames(1);
    EXPECT_EQ(drawer->compositions(), 3u) << "the board that moved left the composed picture";
    EXPECT_TRUE(matches_layer_by_layer());
    composed_frames(2);
    board.transform().set_position({0.6f, 0.5f, 0});
    composed_frames(1);
    EXPECT_EQ(drawer->compositions(), 3u) << "a board that moves is drawn frame by frame";
    EXPECT_TRUE(matches_layer_by_layer());
}

}  // namespace
}  // namespace engine::sdl
