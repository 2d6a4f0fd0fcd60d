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

TEST(TiledPieces, RepeatingTextureIsCutIntoSubRectangles) {
    struct Case {
        Vector2 offset, tiling;
        size_t pieces;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, 1},        // the whole picture once
        {{0.5f, 0}, {1, 1}, 2},     // wraps once across u
        {{0.5f, 0.5f}, {1, 1}, 4},  // wraps in both: the immovable mark's case
        {{0, 0}, {0.25f, 0.5f}, 1}, // an atlas cell
        {{0, 0}, {3, 1}, 3},        // repeated three times
        {{0, 0}, {0, 1}, 0},        // no tiling: nothing
        {{0, 0}, {1000, 1}, 16},    // capped
    };
    for (const auto& c : cases) {
        const auto pieces = tiled_pieces(100, 100, c.offset, c.tiling);
        EXPECT_EQ(pieces.size(), c.pieces) << c.offset.x << "," << c.tiling.x;
        float area = 0;
        for (const auto& p : pieces) area += (p.x1 - p.x0) * (p.y1 - p.y0);
        if (c.pieces > 0 && c.pieces < 16) {
            EXPECT_NEAR(area, 1.0f, 1e-4f);
        }
    }
    // Offset half in u: the quad's left half shows the picture's right half.
    const auto wrap = tiled_pieces(100, 100, {0.5f, 0}, {1, 1});
    EXPECT_FLOAT_EQ(wrap[0].x1, 0.5f);
    EXPECT_EQ(wrap[0].source.x, 50);
    EXPECT_EQ(wrap[1].source.x, 0);
    // An atlas cell in the bottom-left quarter (v runs upwards): the picture's lower rows.
    const auto cell = tiled_pieces(100, 100, {0, 0}, {0.5f, 0.5f});
    EXPECT_EQ(cell[0].source.y, 50);
    EXPECT_EQ(cell[0].source.h, 50);
}

class SceneDrawing : public OffscreenSdl {
protected:
    void SetUp() override {
        OffscreenSdl::SetUp();
        open_drawing();
        auto& cam = scene.create_object("Camera");
        cam.transform().set_position({0, 0, -10});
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
    Rgba8 at_world(float x, float y) {
        frame();
        return window->read_pixel(static_cast<int>((540 + 100 * x) / 2), static_cast<int>((960 - 100 * y) / 2));
    }
    void frame() {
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
    square("Nearer", {0, 0, -1}, Color{0, 0, 1}, 5);
    c = at_world(0, 0);
    EXPECT_EQ(c.b, 255);  // same order, nearer the camera
}

TEST_F(SceneDrawing, ClampsColoursAndSkipsDisabledOrInactive) {
    auto& bright = square("Bright", {0, 0, 0}, Color{956, 0.5f, -2}, 0);
    scene.start();
    Rgba8 c = at_world(0, 0);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 128);
    EXPECT_EQ(c.b, 0);
    bright.set_enabled(false);
    EXPECT_EQ(at_world(0, 0).r, 0);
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
    material->set_color("Color01", Color{0, 0, 0, 0.5f});
    EXPECT_NEAR(at_world(0, 0).r, 64, 2);
    volume._shared_profile->_bloom->_intensity = 4.0f;
    EXPECT_GT(at_world(0, 0).r, 66);
    // The half piece is half as high: 0.9 units, so 0.6 above the centre is outside it.
    tile.get_component<MeshFilter>()->set_mesh(Mesh::tile(TileShape::half));
    EXPECT_EQ(at_world(0, 0.6f).r, 0);
    EXPECT_GT(at_world(0, 0.3f).r, 0);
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
    for (float s = 0.5f; s < 1.5f; s += 0.05f) {
        label.transform().set_local_scale({s, s, 1});
        frame();
    }
    EXPECT_EQ(texts->cached_texts(), 1u);
    EXPECT_GT(at_world(0, 0).r + at_world(-0.2f, 0).r + at_world(0.2f, 0).r, 0);
}

}  // namespace
}  // namespace engine::sdl
