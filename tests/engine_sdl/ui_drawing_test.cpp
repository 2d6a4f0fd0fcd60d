#include "engine/sdl/ui_drawer.hpp"

#include "engine/scene.hpp"
#include "engine/screen.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_layout.hpp"
#include "engine/ui_text_tweener.hpp"
#include "sdl_fixture.hpp"

namespace engine::sdl {
namespace {

// A small window: a dark panel whose vertical layout holds a red button, a slider (grey track,
// green fill at 0.25) and a white text, drawn into a 540 × 960 off-screen frame (half scale).
class UiDrawing : public OffscreenSdl {
protected:
    void SetUp() override {
        OffscreenSdl::SetUp();
        open_drawing();
        ui = std::make_unique<UiDrawer>(*draw, *drawer, *texts);
    }
    void TearDown() override {
        ui.reset();
        OffscreenSdl::TearDown();
    }
    SceneObject& element(const char* name, SceneObject& parent, Vector2 size) {
        SceneObject& o = scene.create_object(name, &parent);
        rect_of(o).place({0, 1}, {0.5f, 0.5f}, {}, size);
        return o;
    }
    // The output pixel at the centre of a canvas box, and at a fraction across it.
    Rgba8 at(const UiRect& r, float fx = 0.5f, float fy = 0.5f) {
        const float x = r.x + r.width * fx, y = r.y + r.height * fy;
        return window->read_pixel(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2));
    }
    void frame() {
        window->begin_frame(Rgba8{0, 0, 0, 255});
        ui->draw(scene);
    }
    Scene scene;
    std::unique_ptr<UiDrawer> ui;
};

TEST_F(UiDrawing, ButtonSliderAndTextAreDrawnWhereTheLayoutPutThem) {
    SceneObject& root = scene.create_object("Canvas");
    root.add_component<Canvas>();
    SceneObject& panel = scene.create_object("panel", &root);
    rect_of(panel).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 900});
    panel.add_component<Image>().set_color({0.2f, 0.2f, 0.2f, 1});
    auto& group = panel.add_component<VerticalLayoutGroup>();
    group.padding = {50, 50, 60, 0};
    group.spacing = 80;
    group.child_alignment = TextAnchor::upper_center;

    SceneObject& button_object = element("button", panel, {400, 150});
    button_object.add_component<Image>().set_color({1, 0, 0, 1});
    auto& button = button_object.add_component<Button>();

    SceneObject& slider_object = element("slider", panel, {800, 80});
    slider_object.add_component<Image>().set_color({0.5f, 0.5f, 0.5f, 1});
    SceneObject& fill = scene.create_object("fill", &slider_object);
    rect_of(fill).stretch();
    fill.add_component<Image>().set_color({0, 1, 0, 1});
    auto& slider = slider_object.add_component<Slider>();
    slider.set_fill_rect(&rect_of(fill));
    slider.set_value(0.25f);

    auto& label = element("label", panel, {800, 160}).add_component<Text>();
    label.set_text("Ombrevane × ♫");
    label.set_font_size(90);
    label.set_alignment(TextAnchor::middle_center);
    scene.start();
    frame();

    const UiRect b = rect_of(button_object).canvas_rect();
    const UiRect s = rect_of(slider_object).canvas_rect();
    const UiRect t = rect_of(label.object()).canvas_rect();
    // The layout: centred columns from 60 below the panel's top (1410), 80 apart.
    EXPECT_EQ(b, (UiRect{340, 1410 - 60 - 150, 400, 150}));
    EXPECT_EQ(s.y_max(), b.y - 80);
    EXPECT_EQ(t.y_max(), s.y - 80);

    const Rgba8 red = at(b);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    EXPECT_EQ(at(s, 0.1f).g, 255);   // filled part
    EXPECT_EQ(at(s, 0.6f).g, 128);   // the track
    EXPECT_EQ(at(s, 0.6f).r, 128);
    EXPECT_EQ(at(b, 0.5f, 1.3f).r, 51);  // panel between button and slider
    int bright = 0;  // the text draws white pixels inside its box
    for (float fx = 0.05f; fx < 1.0f; fx += 0.01f)
        if (at(t, fx).r > 200) ++bright;
    EXPECT_GT(bright, 5);

    // A disabled button takes the colour block's disabled tint (no fade here: no frames run).
    ColorBlock block = button.colors();
    block.fade_duration = 0;
    button.set_colors(block);
    button.set_interactable(false);
    frame();
    EXPECT_NEAR(at(b).r, 0.784f * 0.502f * 255 + 51 * (1 - 0.502f), 2);
    if (const char* out = std::getenv("OMBREVANE_UI_SCREENSHOT")) window->save_png(out);
}

TEST_F(UiDrawing, ClippedByTheViewportAndMeasuredWithTheRealFont) {
    SceneObject& root = scene.create_object("Canvas");
    root.add_component<Canvas>();
    SceneObject& view = scene.create_object("view", &root);
    rect_of(view).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view.add_component<RectMask>();
    SceneObject& big = scene.create_object("big", &view);
    rect_of(big).place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
    big.add_component<Image>().set_color({0, 0, 1, 1});
    scene.start();
    frame();
    EXPECT_EQ(window->read_pixel(270, 480).b, 255);
    EXPECT_EQ(window->read_pixel(270 - 150, 480).b, 0);  // 300 reference pixels left: outside the mask
    // Real glyphs: "iii" is narrower than "MMM" at the same size.
    EXPECT_LT(font_metrics().text_width(nullptr, 40, "iii"), font_metrics().text_width(nullptr, 40, "MMM"));
}

TEST_F(UiDrawing, FontsOpenOncePerSizeAndUnchangedTextsRenderOnce) {
    SceneObject& root = scene.create_object("Canvas");
    root.add_component<Canvas>();
    const auto regular = load_font("fonts/DejaVuSans.ttf");
    const auto bold = load_font("fonts/DejaVuSans-Bold.ttf");
    auto add_text = [&](const char* words, FontRef font, float size) -> Text& {
        auto& text = element(words, root, {900, 200}).add_component<Text>();
        text.set_text(words);
        text.set_font(font);
        text.set_font_size(size);
        return text;
    };
    add_text("Level 12", regular, 60);
    scene.start();
    frame();
    // One size of one font: opened to measure at the canvas size and to draw at the window's.
    EXPECT_EQ(texts->fonts_opened(), 2u);
    add_text("Moves 3", regular, 60);
    add_text("Hints", regular, 60);
    frame();
    EXPECT_EQ(texts->fonts_opened(), 2u);
    add_text("Well done", regular, 90);
    Text& praise = add_text("Bravo", bold, 90);
    auto& tweener = praise.object().add_component<TextCharacterTweener>();
    frame();
    EXPECT_EQ(texts->fonts_opened(), 6u);
    EXPECT_EQ(texts->font_files_read(), 2u);

    // An animated text is drawn letter by letter, each letter rendered once however long it moves.
    tweener.rotate_character(1, {0, 0, 30}, 1.0f);
    scene.tweens().update(0.1);
    frame();
    const size_t rendered = texts->texts_rendered();
    for (int i = 0; i < 20; ++i) {
        scene.tweens().update(0.02);
        frame();
    }
    EXPECT_EQ(texts->texts_rendered(), rendered);
    EXPECT_EQ(texts->fonts_opened(), 6u);
}

}  // namespace
}  // namespace engine::sdl
