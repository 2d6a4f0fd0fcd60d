// The promotional board: what each show draws and in which order, the shake that always ends at
// the resting place, the links its buttons open, and the boards with nothing to show.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/system_info.hpp"
#include "engine/texture.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/url.hpp"
#include "ui/contact_mail.hpp"
#include "ui/promotional_board.hpp"

namespace {

// Runs the board in a headless scene, where time passes only when a test steps the backend, and
// checks its holder, text, picture and links after each show. Random choices are predicted by a
// second generator with the same seed, or made repeatable by a fixed one. BoardFixture leaves
// board_create and start to the tests, because the order of creation, start and show is itself
// under test. Opened links and log lines are collected outside the fixture, so tests clear them
// before the step they check.
engine::SpriteRef picture(const std::string& name) {
    return engine::Sprite::from_texture(std::make_shared<engine::Texture>(engine::Texture{name, {}, 10, 10}));
}

// The tag makes every text traceable to its entry: tag "a" with two messages gives "a message 0"
// and "a message 1". A count of 0 leaves that list empty, which the last test uses.
PromotionalInfo entry(const std::string& tag, int messages, int images, std::string link) {
    PromotionalInfo info;
    for (int i = 0; i < messages; ++i) info._messages.push_back(tag + " message " + std::to_string(i));
    for (int i = 0; i < images; ++i) info._images.push_back(picture(tag + " image " + std::to_string(i)));
    info._link = std::move(link);
    return info;
}

// Member order matters: scene comes first because the references after it are initialised from it,
// and backend comes later so that it is destroyed before the scene it was given.
struct BoardFixture {
    engine::Scene scene;
    engine::SceneObject& canvas = scene.create_object("Canvas");
    engine::SceneObject& holder = scene.create_object("Holder", &canvas);
    PromotionalBoard& board = canvas.add_component<PromotionalBoard>();
    std::unique_ptr<engine::HeadlessBackend> backend;
    const engine::Vector2 rest{40, 300};

    explicit BoardFixture(std::vector<PromotionalInfo> infos) {
        canvas.add_component<engine::Canvas>();
        engine::rect_of(canvas);
        engine::rect_of(holder).place({0.5f, 0}, {0.5f, 0}, rest, {960, 400});
        // Hidden from the start, so a holder found active later was activated by show.
        holder.set_active(false);
        board._promotional_board_holder = &holder;
        board._promotional_message = &scene.create_object("Message", &holder).add_component<engine::Text>();
        board._promotional_image = &scene.create_object("Image", &holder).add_component<engine::Image>();
        board._promotional_infos = std::move(infos);
        // The first link is what the picture's button opens until a show picks an entry.
        board.set_initial_links("https://store.example/first", "hello@ombrevane.example");
    }
    void start() {
        scene.start();
        backend = std::make_unique<engine::HeadlessBackend>(scene);
    }
    engine::Vector2 position() const { return engine::rect_of(holder).anchored_position(); }
};

TEST(PromotionalBoard, ShowDrawsEntryColourMessageAndImageInOrder) {
    BoardFixture f({entry("a", 2, 3, "https://store.example/a"), entry("b", 3, 2, "https://store.example/b"),
                    entry("c", 1, 1, "")});
    f.board.board_create();
    f.start();
    for (const int32_t seed : {1, 77, 4242}) {
        SCOPED_TRACE(seed);
        engine::random::init_state(seed);
        // This twin must make the same draws in the same order as show: entry, hue selector, hue,
        // saturation, brightness, message, image. One draw added, dropped or swapped there shifts
        // the values after it and fails the comparisons.
        engine::Xorshift128 expected(seed);
        const int index = expected.range(0, 3);
        const float v = expected.value();
        // The selector picks the range and a separate draw picks the hue within it: v = 0.8 leads
        // to a hue between 0.8 and 0.945.
        const float hue = v < 0.75f ? expected.range(0.0f, 0.54f) : expected.range(0.8f, 0.945f);
        const float saturation = expected.range(0.75f, 1.0f);
        const float brightness = expected.range(0.9f, 1.0f);
        const PromotionalInfo& info = f.board._promotional_infos[static_cast<size_t>(index)];
        // The bounds come from the entry just drawn, so the message and image can only be
        // predicted after the index.
        const int message = expected.range(0, static_cast<int32_t>(info._messages.size()));
        const int image = expected.range(0, static_cast<int32_t>(info._images.size()));

        f.board.show(true);
        EXPECT_EQ(f.board.current_promotional_info_index(), index);
        EXPECT_EQ(f.board._promotional_message->color(), engine::Color::hsv_to_rgb(hue, saturation, brightness));
        EXPECT_EQ(f.board._promotional_message->text(), info._messages[static_cast<size_t>(message)]);
        EXPECT_EQ(f.board._promotional_image->sprite(), info._images[static_cast<size_t>(image)]);
        // Entry "c" has an empty link, which must replace the previous one rather than leave it in
        // place.
        EXPECT_EQ(f.board.link_to_promotional_app(), info._link);
        EXPECT_TRUE(f.holder.active_self());
    }
    f.board.show(false);
    EXPECT_FALSE(f.holder.active_self());
}

TEST(PromotionalBoard, ColoursAreBrightAndFromTheTwoHueRanges) {
    engine::random::init_state(5);
    int purples = 0;
    for (int i = 0; i < 2000; ++i) {
        const engine::Color c = PromotionalBoard::random_color();
        float h = 0, s = 0, v = 0;
        // Converting to RGB and back loses a little precision, hence the 1e-4 margins below.
        engine::Color::rgb_to_hsv(c, h, s, v);
        ASSERT_TRUE((h >= -1e-4f && h <= 0.54f + 1e-4f) || (h >= 0.8f - 1e-4f && h <= 0.945f + 1e-4f)) << h;
        ASSERT_GE(s, 0.75f - 1e-4f);
        ASSERT_GE(v, 0.9f - 1e-4f);
        ASSERT_EQ(c.a, 1.0f);
        purples += h >= 0.8f - 1e-4f;
    }
    // A quarter of 2000 draws is 500, and the margin accepts about 420 to 580, roughly four
    // standard deviations either way.
    EXPECT_NEAR(purples / 2000.0, 0.25, 0.04);
}

TEST(PromotionalBoard, TheHueRangeTurnsToPurplesAtThreeQuarters) {
    const struct {
        float v;
        float min, max;
    } cases[] = {
        {0.0f, 0.0f, 0.54f},
        {std::nextafter(0.75f, 0.0f), 0.0f, 0.54f},
        {0.75f, 0.8f, 0.945f},
        {1.0f, 0.8f, 0.945f},
    };
    // The second case is the largest float below 0.75, so the switch is pinned from both sides:
    // 0.75 itself already belongs to the purples.
    for (const auto& k : cases) {
        const PromotionalBoard::HueRange hues = PromotionalBoard::hue_range(k.v);
        EXPECT_EQ(hues.min, k.min) << k.v;
        EXPECT_EQ(hues.max, k.max) << k.v;
    }
}

TEST(PromotionalBoard, ANewShowCutsTheShakeShortAndTheBoardEndsAtRest) {
    BoardFixture f({entry("a", 1, 1, "https://store.example/a")});
    f.board.board_create();
    f.start();
    f.board.show(true);
    // A few frames take the board into the shake, away from its resting place.
    f.backend->step_frames(6);
    const engine::Vector2 shaken = f.position();
    EXPECT_NE(shaken, f.rest);
    // The cut-short shake neither completes nor jumps back: the board stays where it was.
    f.board.show(true);
    // No frame has run since the second show, so any difference would come from show itself moving
    // the board.
    EXPECT_EQ(f.position(), shaken);
    // Still moving half a second after the second show, finished by 1.1 seconds. Ending exactly at
    // rest proves that the second shake returns to the original place and not to the displaced one
    // it began from.
    f.backend->step_seconds(0.5);
    EXPECT_NE(f.position(), f.rest);
    f.backend->step_seconds(0.6);
    EXPECT_EQ(f.position(), f.rest);
}

// The board is shown by the menu's opening, which may come before anything else set it up.
TEST(PromotionalBoard, AShowBeforeCreationCreatesItFirst) {
    BoardFixture f({entry("a", 1, 1, "")});
    f.start();
    EXPECT_FALSE(f.board.is_created());
    f.board.show(true);
    EXPECT_TRUE(f.board.is_created());
    // The resting place is taken from the holder's anchored position, with z = 0, and must be read
    // before the shake moves the holder.
    EXPECT_EQ(f.board.default_position(), (engine::Vector3{f.rest.x, f.rest.y, 0}));
    f.backend->step_seconds(1.1);
    EXPECT_EQ(f.position(), f.rest);
}

TEST(PromotionalBoard, ButtonsOpenTheirLinksAndNothingWhenEmpty) {
    // Set before board_create, which fills the mail link from it. The model holds "#" and "&",
    // characters with a meaning of their own in a link.
    engine::set_system_info({"Ombrevane", "1.0", "1.0", "English", "Linux 6.1", "R&D #5 board"});
    BoardFixture f({entry("a", 1, 1, "https://store.example/a"), entry("b", 1, 1, "")});
    f.board.board_create();
    f.start();
    // Made with the same fill_link, so the comparison covers the address and system details the
    // board passes in, not the escaping itself.
    const std::string mail = contact_mail::fill_link("mailto:hello@ombrevane.example?subject={0}&body={1}",
                                                     engine::system_info());
    EXPECT_EQ(f.board.link_to_mail(), mail);

    engine::url::clear_opened();
    // Before any show: the store page the settings give.
    f.board.button_pressed_promotional_image();
    f.board.button_pressed_contact_us();
    f.board.button_pressed_rate_us();
    // Three presses give two links, the store page and then the mail; button_pressed_rate_us adds
    // none here.
    EXPECT_EQ(engine::url::opened(), (std::vector<std::string>{"https://store.example/first", mail}));

    for (const int32_t seed : {1, 2, 3, 4, 5, 6}) {
        engine::url::clear_opened();
        engine::random::init_state(seed);
        f.board.show(true);
        f.board.button_pressed_promotional_message();
        f.board.goto_promotional_app();
        // The expected link is looked up by the index the show drew. For entry "b" it is empty,
        // and then neither call may open anything, not even the first store page.
        const std::string& link = f.board._promotional_infos[static_cast<size_t>(f.board.current_promotional_info_index())]._link;
        if (link.empty())
            EXPECT_TRUE(engine::url::opened().empty());
        else
            EXPECT_EQ(engine::url::opened(), (std::vector<std::string>{link, link}));
    }
    // The mail link was filled once, at creation.
    engine::set_system_info({"Other", "2.0", "2.0", "French", "Linux", "x"});
    // A further show must not refill the link from the new system details.
    f.board.show(true);
    EXPECT_EQ(f.board.link_to_mail(), mail);
}

TEST(PromotionalBoard, NothingToShowKeepsTheBoardHiddenOrTheFieldEmpty) {
    {
        BoardFixture f({});
        f.board.board_create();
        f.start();
        // Cleared after start, so the warning found below comes from the show.
        engine::log::clear_capture();
        f.board.show(true);
        EXPECT_FALSE(f.holder.active_self());
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "no promotional entries"));
    }
    {
        BoardFixture f({entry("a", 0, 0, "https://store.example/a")});
        f.board.board_create();
        f.start();
        // Old text makes the check meaningful: the show must empty the field, not just leave it
        // alone.
        f.board._promotional_message->set_text("old");
        engine::log::clear_capture();
        f.board.show(true);
        EXPECT_TRUE(f.holder.active_self());
        EXPECT_EQ(f.board._promotional_message->text(), "");
        EXPECT_EQ(f.board._promotional_image->sprite(), nullptr);
        EXPECT_FALSE(f.board._promotional_image->enabled());
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "entry 0 has no message"));
        EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning, "entry 0 has no image"));
        // The next entry with a picture shows it again.
        f.board._promotional_infos = {entry("b", 1, 1, "")};
        // The entries were swapped after start, so show has to read the current list, and must
        // enable the image again after the previous show disabled it.
        f.board.show(true);
        EXPECT_TRUE(f.board._promotional_image->enabled());
        EXPECT_NE(f.board._promotional_image->sprite(), nullptr);
    }
}

}  // namespace
