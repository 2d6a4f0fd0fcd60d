// A level of the game drawn off-screen (dummy video driver, software renderer) in the default
// theme and again after the player picks another tile colour, text colour and surface: the frame
// and the face text change, the rows keep their own colours.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "board/board_objects_control.hpp"
#include "board/tile_control.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/transform.hpp"
#include "engine/worker_pool.hpp"
#include "presentation/tiles_appearance.hpp"
#include "scene/game_scene.hpp"
#include "tests/support/game_folders.hpp"
#include "ui/ui_control_main.hpp"

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};

class Shot {
public:
    explicit Shot(const std::filesystem::path& file) : _s(IMG_Load(file.string().c_str())) {}
    ~Shot() {
        if (_s) SDL_FreeSurface(_s);
    }
    bool ok() const { return _s != nullptr; }
    Pixel at(int x, int y) const {
        Uint32 value = 0;
        std::memcpy(&value, static_cast<Uint8*>(_s->pixels) + y * _s->pitch + x * _s->format->BytesPerPixel,
                    _s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(value, _s->format, &r, &g, &b);
        return {r, g, b};
    }
    // Mean colour of a square of side 2 * half around (x, y).
    Pixel mean(int x, int y, int half) const {
        Pixel total;
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++n) {
                const Pixel p = at(x + dx, y + dy);
                total.r += p.r, total.g += p.g, total.b += p.b;
            }
        return {total.r / n, total.g / n, total.b / n};
    }
    // Pixels of the square that pass the test.
    template <typename Test>
    int count(int x, int y, int half, Test test) const {
        int n = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) n += test(at(x + dx, y + dy)) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* _s;
};

TEST(ThemeScreenshot, AnotherThemeChangesTheFrameAndTheTextWhileTheRowsKeepTheirColours) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::log::set_stderr_enabled(false);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    // OMBREVANE_SHOT_DIR keeps the two pictures for a person to look at.
    const char* keep = std::getenv("OMBREVANE_SHOT_DIR");
    const test_support::GameFolders folders("ombrevane_theme_shot");
    const auto dir = keep ? std::filesystem::path(keep) : folders.path();
    engine::Messenger::default_instance().reset();
    engine::install_test_clock();

    struct Place {
        int x = 0, y = 0;
    };
    Place frame_piece, row_tile;
    {
        auto backend = engine::sdl::SdlBackend::start(engine::sdl::WindowSettings{});
        ASSERT_TRUE(backend);
        engine::Scene scene;
        GameScene game(scene);
        game.start();
        engine::FrameLoop loop;
        engine::connect_frame_loop(loop, scene, *backend);
        Components& c = game.components();
        c._ui_control_main->button_main_select_level_for_vextrel(0);
        for (int i = 0; i < 10; ++i) loop.step_frame();

        // Where a left frame piece and a number tile of the first row are, in screenshot pixels.
        BoardObjectsControl& board = *c._board_objects_control;
        auto to_shot = [&](TileControl* tile) {
            const engine::Vector3 s = c._main_camera->world_to_screen_point(tile->_tile_game_object->transform().position());
            return Place{static_cast<int>(s.x / static_cast<float>(engine::screen::width()) * 540.0f),
                         static_cast<int>((1.0f - s.y / static_cast<float>(engine::screen::height())) * 960.0f)};
        };
        TileControl* frame = board.board_data_tile_control_get(2, 0);
        ASSERT_NE(frame, nullptr);
        frame_piece = to_shot(frame);
        TileControl* number = nullptr;
        for (int v = 1; v + 1 < board._board_data._board_logical_state.board_size_vertical() && !number; ++v)
            for (int h = 1; h + 1 < board._board_data._board_logical_state.board_size_horizontal() && !number; ++h) {
                TileControl* t = board.board_data_tile_control_get(v, h);
                if (t && t->get_state_for_read_only()->tile_value_is_number()) number = t;
            }
        ASSERT_NE(number, nullptr);
        row_tile = to_shot(number);

        backend->request_screenshot(dir / "default_theme.png");
        loop.step_frame();
        TilesAppearance& looks = *c._tiles_appearance;
        looks.from_ui_theme_change_tiles_colors(4);  // Ocean
        looks.from_ui_theme_change_text_color(1);    // Navy
        looks.from_ui_theme_change_surface(0);       // Plain
        backend->request_screenshot(dir / "other_theme.png");
        loop.step_frame();
        engine::workers().wait_idle();
    }
    engine::Messenger::default_instance().reset();

    const Shot before(dir / "default_theme.png"), after(dir / "other_theme.png");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(after.ok());
    // The frame: walnut brown, then ocean blue.
    const Pixel walnut = before.mean(frame_piece.x, frame_piece.y, 3), ocean = after.mean(frame_piece.x, frame_piece.y, 3);
    EXPECT_GT(walnut.r, walnut.b + 20);
    EXPECT_GT(ocean.b, ocean.r + 20);
    // The face text: near-black ink, then navy blue.
    auto ink = [](Pixel p) { return p.sum() < 150 && p.b < p.r + 25; };
    auto navy = [](Pixel p) { return p.sum() < 300 && p.b > p.r + 40; };
    EXPECT_GT(before.count(row_tile.x, row_tile.y, 12, ink), 15);
    EXPECT_EQ(before.count(row_tile.x, row_tile.y, 12, navy), 0);
    EXPECT_GT(after.count(row_tile.x, row_tile.y, 12, navy), 15);
    // The row's colour on the tile's body, beside the text: the same but for the surface marks.
    const Pixel body_before = before.mean(row_tile.x - 20, row_tile.y + 20, 2);
    const Pixel body_after = after.mean(row_tile.x - 20, row_tile.y + 20, 2);
    EXPECT_NEAR(body_before.r, body_after.r, 30);
    EXPECT_NEAR(body_before.g, body_after.g, 30);
    EXPECT_NEAR(body_before.b, body_after.b, 30);
    // Outside the board nothing changed.
    EXPECT_EQ(before.at(10, 480).sum(), after.at(10, 480).sum());
}

}  // namespace
