// The scenery as the window shows it (dummy video driver, software renderer): a level's landscape
// behind the board, calm enough that the board stays the brightest thing on screen; and the
// scrolling pictures, which must join seamlessly where one copy meets the next.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/assets.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "presentation/background_compositions.hpp"
#include "presentation/game_background_animation.hpp"
#include "tests/support/game_folders.hpp"

namespace {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator<(const Pixel& o) const { return std::tie(r, g, b, a) < std::tie(o.r, o.g, o.b, o.a); }
    float luminance() const { return 0.2126f * static_cast<float>(r) + 0.7152f * static_cast<float>(g) + 0.0722f * static_cast<float>(b); }
};

Pixel pixel_at(SDL_Surface* s, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Pixel p;
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    p.r = r, p.g = g, p.b = b, p.a = a;
    return p;
}

struct Region {
    int x0, y0, x1, y1;
};

float mean_luminance(SDL_Surface* s, Region r) {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) sum += pixel_at(s, x, y).luminance();
    return static_cast<float>(sum / ((r.x1 - r.x0) * (r.y1 - r.y0)));
}

class SceneryScreenshot : public ::testing::TestWithParam<int> {};

// The first level of a pack, 40 frames after its button was pressed.
TEST_P(SceneryScreenshot, TheLandscapeLiesBehindTheBoardWhichStaysTheBrightest) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    const test_support::GameFolders folders("ombrevane_scenery_shot");
    AppOptions options;
    options.data_dir = folders.data();
    options.cache_dir = folders.cache();
    options.frames = 40;
    options.screenshot = folders.path() / "shot.png";
    const int pack_button_y = 264 + 68 * GetParam();
    options.clicks.push_back({5, 270, pack_button_y});
    ASSERT_EQ(run_game(options), 0);
    SDL_Surface* shot = IMG_Load(options.screenshot.string().c_str());
    ASSERT_NE(shot, nullptr);

    // Under the board and over the hint and next buttons: the landscape, not the window's plain colour.
    const Region under_board{0, 705, 540, 800};
    std::set<Pixel> colours;
    int plain = 0;
    for (int y = under_board.y0; y < under_board.y1; ++y)
        for (int x = under_board.x0; x < under_board.x1; ++x) {
            const Pixel p = pixel_at(shot, x, y);
            colours.insert(p);
            plain += (p.r == 24 && p.g == 28 && p.b == 48) ? 1 : 0;
        }
    EXPECT_GT(colours.size(), 30u) << "a drawn landscape, not one flat colour";
    EXPECT_EQ(plain, 0) << "the window's own colour shows nowhere under the board";

    // The tiles against everything around the board.
    const float board = mean_luminance(shot, {160, 330, 380, 630});
    const float around = std::max({mean_luminance(shot, under_board), mean_luminance(shot, {0, 300, 90, 700}),
                                   mean_luminance(shot, {450, 300, 540, 700})});
    EXPECT_GT(board, 2.0f * around) << "board " << board << ", scenery " << around;
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(PacksOneAndFive, SceneryScreenshot, ::testing::Values(0, 4));

// Where a scrolling copy meets the next, the last column runs on into the first as smoothly as any
// two neighbouring columns inside the picture.
TEST(ScrollingPictures, EveryTiledPictureJoinsSeamlessly) {
    engine::assets::set_folder(std::filesystem::path(OMBREVANE_SOURCE_DIR) / "assets");
    engine::Scene scene;
    int checked = 0;
    for (const engine::SceneObject* composition : build_background_compositions(scene)) {
        for (const auto& layer : composition->get_component<GameBackgroundAnimation>()->_animated_layers) {
            if (!layer._template) continue;
            const auto sprite = layer._template->get_component<engine::SpriteRenderer>()->sprite();
            ASSERT_NE(sprite, nullptr);
            SDL_Surface* picture = IMG_Load(sprite->texture->file.string().c_str());
            ASSERT_NE(picture, nullptr) << sprite->texture->file;
            const int w = picture->w;
            auto column_step = [&](int a, int b) {
                double sum = 0;
                for (int y = 0; y < picture->h; ++y) {
                    const Pixel p = pixel_at(picture, a, y), q = pixel_at(picture, b, y);
                    sum += std::abs(p.a - q.a) + std::abs(p.r - q.r) * p.a / 255.0;
                }
                return sum / picture->h;
            };
            double inside = 0;
            for (int x = 0; x + 1 < w; x += 7) inside = std::max(inside, column_step(x, x + 1));
            EXPECT_LE(column_step(w - 1, 0), inside + 0.5) << sprite->texture->file;
            SDL_FreeSurface(picture);
            ++checked;
        }
    }
    EXPECT_GE(checked, 6);
}

}  // namespace
