// The praise as the window build measures it: with the real fonts, every praise text followed by
// "!!!" (the longest each can be) fits the big message's box, and the box lies on the canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/sdl/sdl_library.hpp"
#include "engine/sdl/text_cache.hpp"
#include "engine/sdl/ui_drawer.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_text_fit.hpp"
#include "windows_fixture.hpp"

namespace {

class PraiseLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        library = std::make_unique<engine::sdl::SdlLibrary>();
        ASSERT_TRUE(library->ok());
        texts = std::make_unique<engine::sdl::TextCache>(nullptr);  // measuring only: no renderer
        metrics = std::make_unique<engine::sdl::SdlFontMetrics>(*texts);
        engine::set_font_metrics(metrics.get());
        world = std::make_unique<WindowsWorld>();
    }
    void TearDown() override {
        world.reset();
        engine::set_font_metrics(nullptr);
        metrics.reset();
        texts.reset();
        library.reset();
    }
    std::unique_ptr<engine::sdl::SdlLibrary> library;
    std::unique_ptr<engine::sdl::TextCache> texts;
    std::unique_ptr<engine::sdl::SdlFontMetrics> metrics;
    std::unique_ptr<WindowsWorld> world;
};

TEST_F(PraiseLayoutTest, EveryPraiseWithThreeExclamationsFitsOnTheCanvas) {
    AnimationHub& hub = *world->hub;
    const engine::Text& text = *hub._big_message_text;
    // Measured with the message's own font file, not a fallback.
    const auto font_file = engine::sdl::SdlFontMetrics::file_of(text.style().font.get());
    ASSERT_EQ(font_file.filename(), "DejaVuSerif-Bold.ttf");
    ASSERT_NE(texts->font(font_file, 128), nullptr);

    const engine::UiRect box = text.rect().canvas_rect();
    ASSERT_GE(box.x, 0.0f);
    ASSERT_LE(box.x_max(), 1080.0f);
    for (const std::string& praise : hub._win_messages) {
        const std::string message = praise + "!!!";
        SCOPED_TRACE(message);
        hub.big_message_set_text(message);
        EXPECT_TRUE(engine::text_fits_box(text)) << "size " << text.style().size;
        // Still large letters: the fit only takes what the box lacks.
        EXPECT_GE(text.style().size, 64.0f);
        for (const engine::TextLine& line : text.layout().lines) {
            EXPECT_GE(box.x + line.x, 0.0f) << line.text;
            EXPECT_LE(box.x + line.x + line.width, 1080.0f) << line.text;
        }
    }
    // A short praise keeps the authored size.
    hub.big_message_set_text("Win!!!");
    EXPECT_EQ(text.style().size, 128.0f);
}

}  // namespace
