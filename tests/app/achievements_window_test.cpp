// The game drawn off-screen by the SDL back end: the achievements window before, during and after
// the sign-in, and a shared screenshot read back from the renderer at the screen's size. With
// OMBREVANE_KEEP_SHOTS set, the pictures stay in the temporary folder for a person to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets.hpp"
#include "engine/backend.hpp"
#include "engine/clock.hpp"
#include "engine/folders.hpp"
#include "engine/frame_loop.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/screen.hpp"
#include "engine/sdl/sdl_backend.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/worker_pool.hpp"
#include "scene/game_scene.hpp"
#include "services/google_game_manager.hpp"
#include "services/local_play_games.hpp"
#include "services/share.hpp"
#include "tests/support/game_folders.hpp"
#include "ui/ui_control_achievements.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"

namespace {

namespace fs = std::filesystem;

// One scene runs through the whole sequence: signed out, cancelled, signing in, signed in, then
// the share. Each step starts from the state the step before it left, so a new step in the middle
// shifts what the later ones see.
TEST(AchievementsWindow, SignInShownOffScreenAndAScreenshotShared) {
    // SDL reads the driver names when it initialises, so both are set before the back end starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::log::set_stderr_enabled(false);
    // The default messenger is shared by the process, so it is reset before the scene exists and
    // again after the inner block has destroyed it.
    engine::Messenger::default_instance().reset();
    engine::assets::set_folder(fs::path(OMBREVANE_SOURCE_DIR) / "assets");
    test_support::GameFolders folders("ombrevane-achievements");
    const fs::path& dir = folders.path();
    {
        engine::install_test_clock(engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::utc));
        auto backend = engine::sdl::SdlBackend::start(engine::sdl::WindowSettings{});
        ASSERT_TRUE(backend);
        backend->_background = {24, 28, 48, 255};
        engine::Scene scene;
        GameScene game(scene);
        game.start();
        engine::FrameLoop loop;
        engine::connect_frame_loop(loop, scene, *backend);
        // Waiting for the workers before each step means that background work started in one frame
        // is finished before the next, so the frame counts below do not depend on the machine's
        // speed.
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                engine::workers().wait_idle();
                loop.step_frame();
            }
        };
        // The request is served by the frame that follows, so every picture also advances the game
        // by one frame. ASSERT_TRUE returns from the lambda alone, which is why the lambda returns
        // nothing.
        auto shot = [&](const char* name) {
            backend->request_screenshot(dir / name);
            frames(1);
            ASSERT_TRUE(fs::exists(dir / name)) << name;
        };

        frames(2);
        shot("main-menu.png");
        Components& c = game.components();
        c._ui_control_main->button_main_achievements();
        frames(2);
        UIControlAchievements& window = *c._ui_controller->_window_achievements->get_component<UIControlAchievements>();
        shot("achievements-signed-out.png");
        // The result is scripted before the button is pressed. At 1/60 s a frame, the 60 frames
        // below last one second, longer than the default sign-in delay of 0.6 s, which is 36
        // frames.
        game.services().play_games->_sign_in_result = SignInStatus::Canceled;
        window.button_achievements_sign_in();
        frames(60);
        shot("achievements-cancelled.png");
        EXPECT_EQ(window._sign_in_status_text->text(), "Sign-in cancelled");
        EXPECT_FALSE(c._google_game_manager->_is_authenticated);

        game.services().play_games->_sign_in_result = SignInStatus::Success;
        window.button_achievements_sign_in();
        // Two frames and the picture's own make three, about 0.05 s, so the answer is still
        // pending when the status is read.
        frames(2);
        shot("achievements-signing-in.png");
        EXPECT_EQ(window._sign_in_status_text->text(), "Signing in\u2026");
        frames(60);
        ASSERT_TRUE(c._google_game_manager->is_cloud_copy_handed());
        shot("achievements-signed-in.png");
        EXPECT_EQ(window._sign_in_status_text->text(), "Signed in");

        game.services().share->share_picture();
        // The share spreads over several frames: the screen is read at the end of one, then the
        // PNG is written and handed to the sheet.
        frames(6);
        const fs::path picture = dir / "cache" / Share::screenshot_file_name;
        SDL_Surface* shared = IMG_Load(picture.string().c_str());
        ASSERT_NE(shared, nullptr) << IMG_GetError();
        EXPECT_EQ(shared->w, engine::screen::width());
        EXPECT_EQ(shared->h, engine::screen::height());
        // The fixed width also catches a change that alters the picture and the reported screen
        // size together.
        EXPECT_EQ(shared->w, 540);
        SDL_FreeSurface(shared);
        EXPECT_TRUE(fs::exists(dir / "cache" / "share" / "1 shared img.png"));
        // No worker task may still be running when the block ends and destroys the loop, the game,
        // the scene and the back end.
        engine::workers().wait_idle();
    }
    engine::Messenger::default_instance().reset();
    if (std::getenv("OMBREVANE_KEEP_SHOTS")) {
        folders.keep();
        std::printf("pictures kept in %s\n", dir.c_str());
    }
}

}  // namespace
