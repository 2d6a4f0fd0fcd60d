/*
 * Feeds hand-made SDL events to SdlEvents and checks which platform handlers it calls. The fixture
 * opens an offscreen window and connects handlers that append to a log or a list of pointer
 * samples. SdlEvents keeps state between events, such as focus, quitting and the finger that acts
 * as the pointer, so the order in which a test sends them matters.
 */
#include "engine/sdl/sdl_events.hpp"

#include <string>
#include <vector>

#include "sdl_fixture.hpp"

namespace engine::sdl {
namespace {

// The event is zeroed first, so fields that a test does not set have a known value.
SDL_Event window_event(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

class Events : public OffscreenSdl {
protected:
    void SetUp() override {
        OffscreenSdl::SetUp();
        // The bars share the spare width, (700 - 540) / 2 = 80, and the 1080 reference pixels fit
        // into 540, which gives the half scale.
        open_window(700, 960);  // frame 540 wide at x 80, half scale
        events = std::make_unique<SdlEvents>(*window);
        handlers.pause = [this](bool paused) { log.push_back(paused ? "pause" : "resume"); };
        handlers.quit = [this] { log.push_back("quit"); };
        handlers.pointer = [this](const PointerSample& p) { pointers.push_back(p); };
    }
    std::unique_ptr<SdlEvents> events;
    PlatformHandlers handlers;
    std::vector<std::string> log;
    std::vector<PointerSample> pointers;
};

TEST_F(Events, PauseAndResumeOnlyOnChangesOfState) {
    // In order: focus lost pauses, minimised and restored change nothing while the focus is away,
    // focus gained resumes, minimised pauses again and restored resumes.
    const Uint8 sequence[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                              SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED};
    for (Uint8 kind : sequence) events->handle(window_event(kind), handlers);
    // Focus lost pauses; minimising while unfocused changes nothing; the game resumes once both
    // the window is back and focused.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
    // Going to the background pauses too, without any window event.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    events->handle(background, handlers);
    EXPECT_TRUE(events->paused());
}

TEST_F(Events, ClosingTheWindowQuitsOnce) {
    events->handle(window_event(SDL_WINDOWEVENT_CLOSE), handlers);
    // SDL follows the closing of the last window with a quit event, so one click can bring both;
    // the handler may run only once.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events->handle(quit, handlers);
    EXPECT_EQ(log, std::vector<std::string>{"quit"});
    EXPECT_TRUE(events->quit_requested());
}

TEST_F(Events, MouseAndFirstFingerAreOnePointerInReferencePixels) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // Window pixel 350 less the bar of 80 is 270, which at half scale is reference pixel 540; 480
    // becomes 960.
    press.button.x = 80 + 270;  // the middle of the frame
    press.button.y = 480;
    events->handle(press, handlers);
    SDL_Event right = press;
    right.button.button = SDL_BUTTON_RIGHT;
    events->handle(right, handlers);  // ignored
    SDL_Event synthetic = press;
    // SDL also reports touches as mouse events under this id, so accepting them would press twice
    // for one touch.
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    events->handle(synthetic, handlers);  // a touch already reported as a finger
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, so 80 / 700 is window pixel 80 and
    // reference pixel 0.
    finger.tfinger.x = 80.0f / 700.0f;  // left edge of the frame
    finger.tfinger.y = 0.0f;
    events->handle(finger, handlers);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    events->handle(other, handlers);  // a second finger is not the pointer
    // The same finger id as the accepted press, so this release ends it.
    finger.type = SDL_FINGERUP;
    events->handle(finger, handlers);

    // Six events went in and three samples come out: the mouse press, the finger press and the
    // finger release.
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].phase, PointerPhase::press);
    EXPECT_NEAR(pointers[0].x, 540.0f, 1e-3);
    EXPECT_NEAR(pointers[0].y, 960.0f, 1e-3);
    EXPECT_EQ(pointers[1].phase, PointerPhase::press);
    EXPECT_NEAR(pointers[1].x, 0.0f, 1e-3);
    EXPECT_EQ(pointers[2].phase, PointerPhase::release);
    EXPECT_FALSE(events->pointer_down());
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

TEST_F(Events, WheelTextAndEditingKeysReachTheirHandlers) {
    // The fixture leaves these three handlers unset, so the test that needs them sets them.
    handlers.wheel = [this](float steps) { log.push_back("wheel " + std::to_string(static_cast<int>(steps))); };
    handlers.text = [this](const std::string& t) { log.push_back("text " + t); };
    handlers.key = [this](SDL_Keycode k) { log.push_back(k == SDLK_BACKSPACE ? "backspace" : "key"); };
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The steps are taken from this fractional field; the whole-number one stays 0 here.
    wheel.wheel.preciseY = -2.0f;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded and terminated. The
    // accented letter takes two bytes in UTF-8 and must come through whole.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é4");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    for (const SDL_Event& e : {wheel, text, key}) events->handle(e, handlers);
    EXPECT_EQ(log, (std::vector<std::string>{"wheel -2", "text é4", "backspace"}));
}

}  // namespace
}  // namespace engine::sdl
