#include "engine/sdl/scene_drawer.hpp"

#include "engine/camera.hpp"
#include "engine/mesh.hpp"
#include "engine/post_processing.hpp"
#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "sdl_fixture.hpp"

namespace engine::sdl {
namespace {

// An RGBA32 surface whose pixel (x, y) is colour(x, y).
template <typename F>
SDL_Surface* surface(int w, int h, F colour) {
    // SDL's RGBA32 names the byte order in memory, so bytes 0 to 3 are red, green, blue and alpha
    // on any processor; pixel() relies on the same layout. The caller must free the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba8 c = colour(x, y);
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return s;
}

Rgba8 pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return Rgba8{p[0], p[1], p[2], p[3]};
}

TEST(TileBaker, LayersRepeatWithTheirOffsetAndStayInsideTheShape) {
    // The shape covers the left half; the layer picture is black on its left half, white on its right.
    SDL_Surface* shape = surface(16, 16, [](int x, int) { return x < 8 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 0}; });
    SDL_Surface* halves = surface(16, 16, [](int x, int) { return x < 8 ? Rgba8{0, 0, 0, 255} : Rgba8{255, 255, 255, 255}; });
    struct Case {
        const char* what;
        Vector2 offset, tiling;
        float alpha;
        int x;
        Rgba8 expected;
    };
    // Both pictures vary only with x, so one column decides each case. At x = 2 the sample lies
    // about 2/16 across, in the black half; an offset of 0.5 moves it to about 10/16, in the white
    // half. Black at alpha 0.5 over (200, 100, 0) leaves (100, 50, 0). Column 13 is in the
    // transparent half of the shape, so even a white layer must leave alpha 0 there.
    const Case cases[] = {
        {"no layer: the base colour", {0, 0}, {1, 1}, 0.0f, 2, {200, 100, 0, 255}},
        {"layer as it is: black on the left", {0, 0}, {1, 1}, 1.0f, 2, {0, 0, 0, 255}},
        {"offset by half, repeating: white on the left", {0.5f, 0}, {1, 1}, 1.0f, 2, {255, 255, 255, 255}},
        {"half strength over the base", {0, 0}, {1, 1}, 0.5f, 2, {100, 50, 0, 255}},
        {"outside the shape nothing shows", {0.5f, 0}, {1, 1}, 1.0f, 13, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TileLook look;
        look.base = Color{200 / 255.0f, 100 / 255.0f, 0};
        look.layers[0].texture = std::make_shared<Texture>();
        look.layers[0].color = Color{1, 1, 1, c.alpha};
        look.layers[0].offset = c.offset;
        look.layers[0].tiling = c.tiling;
        // The pixels come from these surfaces, not from the empty Texture set above. A null entry
        // stands for a layer without a picture.
        const SDL_Surface* layers[2] = {c.alpha > 0 ? halves : nullptr, nullptr};
        SDL_Surface* out = TileBaker::compose(look, shape, 16, 16, layers);
        const Rgba8 got = pixel(out, c.x, 8);
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
        EXPECT_NEAR(got.a, c.expected.a, 2) << c.what;
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(shape);
    SDL_FreeSurface(halves);
}

class SceneDrawing : public OffscreenSdl {
protected:
    void SetUp() override {
        OffscreenSdl::SetUp();
        open_drawing();
        auto& cam = scene.create_object("Camera");
        cam.transform().set_position({0, 0, -10});
        // Half the view height is 9.6 units, so 19.2 units fill the 1920 reference pixels: 100 per
        // unit, or 50 in this half-size window. at_world() has that scale built in and must change
        // along with this value.
        cam.add_component<Camera>().set_orthographic_size(9.6f);
    }
    SpriteRenderer& square(const char* name, Vector3 at, Color color, int order) {
        auto& o = scene.create_object(name);
        o.transform().set_position(at);
        o.transform().set_local_scale({3, 3, 1});
        auto& r = o.add_component<SpriteRenderer>();
        r.set_sprite(Sprite::from_region(tile_shape_texture(TileShape::full), PixelRect{40, 40, 100, 100}));
        r.set_color(color);
        r.set_sorting_order(order);
        return r;
    }
    // Draws a new frame before reading, so a change made just before the call is already visible.
    // World y points up while window rows count down, hence the minus: (1, 0) is read at pixel
    // (320, 480) and (0, 0.6) at (270, 450).
    Rgba8 at_world(float x, float y) {
        frame();
        return window->read_pixel(static_cast<int>((540 + 100 * x) / 2), static_cast<int>((960 - 100 * y) / 2));
    }
    void frame() {
        // The frame starts out opaque black, which is why the tests can take a channel of 0 as
        // nothing drawn there.
        window->begin_frame(Rgba8{0, 0, 0, 255});
        drawer->draw(scene);
    }
    Scene scene;
};

TEST_F(SceneDrawing, SortingOrderThenDepthDecideWhatIsOnTop) {
    square("Late low", {0, 0, 0}, Color{1, 0, 0}, 0);
    square("Early high", {0, 0, 0}, Color{0, 1, 0}, 5);
    scene.start();
    Rgba8 c = at_world(0, 0);
    EXPECT_EQ(c.g, 255);  // order 5 over order 0, though created later
    EXPECT_EQ(c.r, 0);
    // Added after start() and still drawn in the next frame. At z = -1 it is 9 units from the
    // camera at z = -10, against 10 for the green square of the same order.
    square("Nearer", {0, 0, -1}, Color{0, 0, 1}, 5);
    c = at_world(0, 0);
    EXPECT_EQ(c.b, 255);  // same order, nearer the camera
}

TEST_F(SceneDrawing, ClampsColoursAndSkipsDisabledOrInactive) {
    // 956 is cut to 1 and gives 255, -2 is cut to 0, and 0.5 × 255 = 127.5 rounds to 128. Clamping
    // must come before the conversion to bytes, or the outer values would wrap.
    auto& bright = square("Bright", {0, 0, 0}, Color{956, 0.5f, -2}, 0);
    scene.start();
    Rgba8 c = at_world(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
    bright.set_enabled(false);
    EXPECT_EQ(at_world(0, 0).r, 0);
    // Enabled again first, so that the next reading depends on the inactive object alone.
    bright.set_enabled(true);
    bright.object().set_active(false);
    EXPECT_EQ(at_world(0, 0).r, 0);
}

TEST_F(SceneDrawing, TileBodyFromMaterialWithOverlayAndBloom) {
    auto& tile = scene.create_object("Tile");
    tile.add_component<MeshFilter>().set_mesh(Mesh::tile(TileShape::full));
    auto material = std::make_shared<Material>();
    material->set_color("ColorBase", Color{0.5f, 0, 0});
    tile.add_component<MeshRenderer>().set_material(material);
    auto& volume = scene.create_object("Post").add_component<PostProcessingVolume>();
    scene.start();
    EXPECT_EQ(at_world(0, 0).r, 128);
    // A black overlay at alpha 0.5 over the whole body halves it.
    material->set_texture("Texture01", tile_shape_texture(TileShape::full));
    // The body's red of 128 under black at alpha 0.5 becomes 128 × (1 - 0.5) = 64.
    material->set_color("Color01", Color{0, 0, 0, 0.5f});
    EXPECT_NEAR(at_world(0, 0).r, 64, 2);
    // The bloom lays a halo of the body's colour around it: just outside the body it shows.
    EXPECT_EQ(at_world(1.0f, 0).r, 0);
    // The full body is 1.8 units high and so reaches 0.9 from its centre; the point read at 1.0 is
    // just beyond the edge. The reading of 0 before this line shows that the light found there
    // afterwards comes from the bloom.
    volume._shared_profile->_bloom->_intensity = 1.0f;
    EXPECT_GT(at_world(1.0f, 0).r, 5);
    EXPECT_NEAR(at_world(0, 0).r, 64, 2);  // the body itself stays as it is
    // The halo has to go before the smaller mesh is tested, because it would also light the point
    // at 0.6 that must be black.
    volume._shared_profile->_bloom->_intensity = 0.0f;
    // The half piece is half as high: 0.9 units, so 0.6 above the centre is outside it.
    tile.get_component<MeshFilter>()->set_mesh(Mesh::tile(TileShape::half));
    EXPECT_EQ(at_world(0, 0.6f).r, 0);
    EXPECT_GT(at_world(0, 0.3f).r, 0);
}

// One material on the board and in a smaller place at once: each size keeps its body, frame after
// frame, instead of one body made again at every draw.
TEST_F(SceneDrawing, AMaterialShownAtTwoSizesKeepsABodyForEach) {
    TileBaker baker(window->renderer());
    auto material = std::make_shared<Material>();
    material->set_color("ColorBase", Color{0.5f, 0, 0});
    const Texture& shape = *tile_shape_texture(TileShape::full);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(baker.body(material, shape, 120).width, 120);
        EXPECT_EQ(baker.body(material, shape, 60).width, 60);
        baker.end_frame();
    }
    EXPECT_EQ(baker.bodies_made(), 2u);
    EXPECT_EQ(baker.bodies(), 2u);
    // A size no longer shown lets its body go.
    baker.body(material, shape, 120);
    baker.end_frame();
    EXPECT_EQ(baker.bodies(), 1u);
}

// An opaque picture is copied without blending only while it is drawn fully opaque; the "_Tint"
// of a renderer's property block goes over it in its colour, as strong as its alpha.
TEST_F(SceneDrawing, OpaquePicturesStillFadeAndTheTintCoversThem) {
    auto& r = square("Plain", {0, 0, 0}, Color{1, 1, 1, 0.5f}, 0);
    r.set_sprite(Sprite::from_texture(load_texture("pictures/scenery/game/extension_plain.png")));
    r.transform().set_local_scale({40, 40, 1});
    scene.start();
    EXPECT_NEAR(at_world(0, 0).g, 128, 2) << "half over the black frame";
    r.set_color(Color::white());
    EXPECT_EQ(at_world(0, 0).g, 255);
    Material block;
    block.set_color("_Tint", Color{1, 0, 0, 1});
    r.set_property_block(block);
    Rgba8 c = at_world(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    // Half a red tint over white keeps red at 255, since both colours have it in full, and brings
    // green down to 255 × 0.5, about 128.
    block.set_color("_Tint", Color{1, 0, 0, 0.5f});
    r.set_property_block(block);
    c = at_world(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    block.set_color("_Tint", Color{1, 0, 0, 0});
    r.set_property_block(block);
    EXPECT_EQ(at_world(0, 0).g, 255) << "no strength, no tint";
}

TEST_F(SceneDrawing, NoCameraDrawsNothing) {
    Scene empty;
    square("x", {0, 0, 0}, Color{1, 1, 1}, 0);
    window->begin_frame(Rgba8{0, 0, 0, 255});
    drawer->draw(empty);
    EXPECT_EQ(drawer->drawn_last_frame(), 0u);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

TEST_F(SceneDrawing, ScalingATextStretchesOneRenderedTexture) {
    auto& label = scene.create_object("Label");
    auto& text = label.add_component<TextRenderer>();
    text.set_text("3 × 4");
    text.set_font(load_font("fonts/DejaVuSans.ttf"));
    scene.start();
    // About twenty scales are drawn with the same words and font. A cache that rendered the text
    // anew for each scale would end with many entries instead of one.
    for (float s = 0.5f; s < 1.5f; s += 0.05f) {
        label.transform().set_local_scale({s, s, 1});
        frame();
    }
    EXPECT_EQ(texts->cached_texts(), 1u);
    // Three points are added up because a single one may fall into a gap between the glyphs.
    EXPECT_GT(at_world(0, 0).r + at_world(-0.2f, 0).r + at_world(0.2f, 0).r, 0);
}

}  // namespace
}  // namespace engine::sdl
