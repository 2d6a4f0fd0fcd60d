// The settings window on the whole game, touched on screen: where it opens from and goes back to,
// what each control sends and changes, the scrolled column under its fixed header, the contact
// links, and every setting kept over a restart.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio_source.hpp"
#include "engine/url.hpp"
#include "flow/gameplay_manager.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/music_controller.hpp"
#include "save/persistent_data_controller.hpp"
#include "settings_window_fixture.hpp"
#include "ui/contact_us.hpp"
#include "ui/ui_controller_game.hpp"

namespace play_test {
namespace {

using Code = AnalyticsManager::EventConfiguration;

// Turns the enum into the plain number that a ConfigurationEvent holds first, so expected lists
// compare directly with what the fixture recorded.
uint32_t code(Code c) { return static_cast<uint32_t>(c); }

// The whole file as raw bytes. A file that can't be opened reads as an empty string, so a save
// that doesn't exist yet still compares as different from a written one.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SettingsWindow : public SettingsWindowFixture {
protected:
    // Built from the fixture's folder, which outlives each GameSession, so the path stays the same
    // over a restart.
    std::filesystem::path save_file() const { return folder.path() / GameplayManager::persistent_data_file_name; }
    // The picture of a section's on/off switch: "Music" gives the widget at
    // "Scroll/Content/Music/Switch".
    engine::Image& switch_image(const char* section) { return control<engine::Image>(std::string("Scroll/Content/") + section + "/Switch"); }
};

TEST_F(SettingsWindow, BackGoesToTheWindowItCameFromAndWritesWhatChanged) {
    struct Case {
        const char* from;
        bool in_game;
        float volume;  // a new one each time: the same value again changes nothing
    };
    for (const Case& c : {Case{"the menu", false, 0.25f}, Case{"a level", true, 0.75f}}) {
        SCOPED_TRACE(c.from);
        // Destroys the session SetUp made, so references into the game, such as `origin`, have to
        // be taken after this line.
        start(c.in_game);
        engine::SceneObject& origin = c.in_game ? *ui()._window_game : *ui()._window_main;
        if (c.in_game) {
            UIControllerGame& in_game = *game->components()._ui_controller_game;
            ASSERT_TRUE(in_game._game_configurations_button->object().active_in_hierarchy());
            touch_at(engine::rect_of(in_game._game_configurations_button->object()).canvas_rect().center());
        } else {
            open_from_menu();
        }
        ASSERT_TRUE(is_open());
        EXPECT_FALSE(origin.active_self());
        EXPECT_EQ(take_configuration_events(), std::vector<ConfigurationEvent>{}) << "opening changes nothing";

        // Taken once the window is open, so that anything written by starting the game or the
        // level isn't mistaken for the effect of the slider.
        const std::string before = file_bytes(save_file());
        touch_slider("Scroll/Content/Sounds/Volume", c.volume);
        // The touch point goes from canvas to screen coordinates before it reaches the slider,
        // hence a small tolerance instead of equality.
        EXPECT_NEAR(game->saved().get_audio_effects_volume(), c.volume, 1e-4f);
        EXPECT_TRUE(file_bytes(save_file()) == before) << "a change is kept in memory while the window is open";
        touch("Header/Back");
        EXPECT_FALSE(is_open());
        EXPECT_TRUE(origin.active_self());
        EXPECT_FALSE(file_bytes(save_file()) == before) << "leaving writes the changed settings";
    }
}

// The cases run in order on one session and each builds on the state the last one left: music goes
// off, the volume switches it on, then it goes off again before Next. Moving or removing a case
// changes what the following ones start from.
TEST_F(SettingsWindow, EachControlSendsItsEventAndChangesTheGame) {
    open_from_menu();
    // The music cases expect the number of the playing song, so one has to be playing before the
    // first case reads it.
    ASSERT_FALSE(song_shown_after("").empty()) << "a song starts";
    GameplayManager& flow = game->gameplay();
    PersistentDataController& saved = game->saved();
    const auto& music_on = settings()._button_sprites_configuration_music_on;
    const auto& music_off = settings()._button_sprites_configuration_music_off;
    ASSERT_NE(music_on.normal, nullptr);
    // If both states had the same sprite, the switch checks below would pass whatever the window
    // showed.
    ASSERT_NE(music_on.normal, music_off.normal);
    // The music events carry the song playing before the change, as the player numbers it.
    uint32_t song = 0;
    // `events` is a function, not a ready list, because `song` gets its value in the loop, after
    // this table is built; the lambdas capture it by reference and see the current number.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<std::vector<ConfigurationEvent>()> events;
        std::function<void()> check;
    };
    using Events = std::vector<ConfigurationEvent>;
    const Case cases[] = {
        {"music off", [&] { touch("Scroll/Content/Music/Switch"); }, [&] { return Events{{code(Code::MusicToggle), song}}; },
         [&] {
             EXPECT_FALSE(flow._configuration_music_enabled);
             EXPECT_TRUE(saved.get_music_pause());
             EXPECT_EQ(switch_image("Music").sprite(), music_off.normal);
             const auto& music_slider = settings()._configuration_music_volume_slider;
             EXPECT_EQ(music_slider._slider_visual._fill_area_image->color(), music_slider._fill_color_disabled);
             const engine::Button& next = control<engine::Button>("Scroll/Content/Music/Next");
             EXPECT_EQ(next.colors().normal_color, next.colors().disabled_color);
         }},
        {"the music volume, which switches it on", [&] { touch_slider("Scroll/Content/Music/Volume", 0.567f); },
         [] { return Events{{code(Code::MusicVolumeChanged), 56}}; },
         [&] {
             // The event carries whole percents with the fraction cut off: 0.567 is expected as
             // 56, not 57, while the saved volume keeps the finer value. Switching the music on
             // this way sends no MusicToggle of its own, since the event lists have to match
             // exactly.
             EXPECT_NEAR(saved.get_music_volume(), 0.567f, 1e-4f);
             EXPECT_TRUE(flow._configuration_music_enabled);
             EXPECT_EQ(switch_image("Music").sprite(), music_on.normal);
             const engine::Button& next = control<engine::Button>("Scroll/Content/Music/Next");
             EXPECT_EQ(next.colors().normal_color, (engine::Color{1, 1, 1, 0.792f}));
         }},
        {"music off, then the next song switches it on",
         [&] {
             // The volume case left the music on, so this touch turns it off. Both events then
             // carry the same number, because Next reports the song it leaves and not the one it
             // moves to.
             touch("Scroll/Content/Music/Switch");
             touch("Scroll/Content/Music/Next");
         },
         [&] { return Events{{code(Code::MusicToggle), song}, {code(Code::MusicPlayNext), song}}; },
         [&] { EXPECT_TRUE(flow._configuration_music_enabled); }},
        {"sounds off", [&] { touch("Scroll/Content/Sounds/Switch"); }, [] { return Events{{code(Code::EffectsToggle), 0}}; },
         [&] {
             EXPECT_FALSE(flow._configuration_sounds_enabled);
             EXPECT_TRUE(saved.get_audio_effects_pause());
             EXPECT_EQ(switch_image("Sounds").sprite(), settings()._button_sprites_configuration_sound_off.normal);
         }},
        {"the sound volume, which switches them on", [&] { touch_slider("Scroll/Content/Sounds/Volume", 0.25f); },
         [] { return Events{{code(Code::EffectsVolumeChanged), 25}}; },
         [&] {
             // As with the music, one event is expected, 0.25 sent as 25; the sounds coming back
             // on adds no EffectsToggle.
             EXPECT_TRUE(flow._configuration_sounds_enabled);
             EXPECT_NEAR(saved.get_audio_effects_volume(), 0.25f, 1e-4f);
         }},
        {"reminders off", [&] { touch("Scroll/Content/Reminders/Switch"); }, [] { return Events{{code(Code::RemindersChanged), 0}}; },
         [&] {
             EXPECT_FALSE(saved.get_notifications()->_is_enabled);
             EXPECT_TRUE(settings()._is_reminders_changed);
             EXPECT_EQ(switch_image("Reminders").sprite(), settings()._button_sprites_configuration_reminders_off.normal);
         }},
        {"the contact button opens the mail and sends nothing",
         [&] {
             // Forgets links opened earlier, so the check can require exactly one, the mail link.
             engine::url::clear_opened();
             touch("Scroll/Content/Contact/ContactUs");
         },
         [] { return Events{}; },
         [&] {
             EXPECT_EQ(engine::url::opened(), std::vector<std::string>{game->components()._contact_us->_link_to_mail});
         }},
    };
    // Drops whatever was recorded while the game started and the window opened; otherwise it would
    // be counted in the first case.
    take_configuration_events();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The song and the expected events are both read before the act, as Next changes the song
        // playing and a later reading could give the new number.
        song = static_cast<uint32_t>(game->components()._music_controller->get_last_playing_external());
        const Events expected = c.events();
        c.act();
        EXPECT_EQ(take_configuration_events(), expected);
        c.check();
    }
}

// Showing the sounds on or off, the window mutes the background noise to match, and nothing else.
TEST_F(SettingsWindow, TheBackgroundNoiseIsMutedExactlyWhenTheSoundsShowOff) {
    const AudioEffects::AudioChannels& channels = game->components()._audio_effects->_audio_channels;
    engine::AudioSource& noise = *channels._background_noise._audio_source;
    engine::AudioSource& click = *channels._ui_short._audio_source;
    for (const bool is_on : {false, true, false}) {
        // Starts the noise in the opposite of the expected state, so the call has to change it in
        // each round. With `is_on` false the noise begins unmuted and must end muted.
        noise.set_mute(is_on);
        settings().configurations_sound_update_is_on(is_on);
        EXPECT_EQ(noise.mute(), !is_on) << is_on;
        EXPECT_FALSE(click.mute()) << is_on;
    }
}

TEST_F(SettingsWindow, TheSongPlayingIsNamedAndNextSongMovesOn) {
    open_from_menu();
    MusicController& music = *game->components()._music_controller;
    const std::string first = song_shown_after("");
    ASSERT_FALSE(first.empty()) << "a song starts";
    EXPECT_EQ(first, "\u266B " + music.external_songs_name(music.get_last_playing_external()));
    touch("Scroll/Content/Music/Next");
    // Waits for the name to differ from the first. If it doesn't within the fixture's time limit,
    // the old name comes back and the next check fails.
    const std::string second = song_shown_after(first);
    EXPECT_NE(second, first);
    EXPECT_EQ(second, "\u266B " + music.external_songs_name(music.get_last_playing_external()));
}

TEST_F(SettingsWindow, AVolumeDraggedPastTheEndSendsAHundred) {
    open_from_menu();
    // Scrolling moves the slider on the canvas, so it must come before the box is measured.
    scroll_into_view(widget("Scroll/Content/Music/Volume"));
    const engine::UiRect box = engine::rect_of(widget("Scroll/Content/Music/Volume")).canvas_rect();
    take_configuration_events();
    game->backend().press(engine::Canvas::canvas_to_screen({box.center().x, box.center().y}));
    // The pointer ends 200 units beyond the slider's right edge, where the value has to stop at
    // 1.0 and be sent as 100.
    game->backend().move(engine::Canvas::canvas_to_screen({box.x_max() + 200, box.center().y}));
    game->backend().release(engine::Canvas::canvas_to_screen({box.x_max() + 200, box.center().y}));
    game->settle();
    const auto events = take_configuration_events();
    ASSERT_FALSE(events.empty());
    // Pressing at the middle and then dragging may send several events, so just the last one is
    // compared.
    EXPECT_EQ(events.back(), (ConfigurationEvent{code(Code::MusicVolumeChanged), 100}));
    EXPECT_FLOAT_EQ(game->saved().get_music_volume(), 1.0f);
}

TEST_F(SettingsWindow, TheColumnScrollsByWheelAndDragUnderAHeaderThatStays) {
    open_from_menu();
    // Measured before any scrolling, to be compared with the same button once the column is at its
    // end.
    const engine::UiRect back = engine::rect_of(widget("Header/Back")).canvas_rect();
    EXPECT_GE(back.height, 96.0f);
    engine::ScrollView& view = scroll_view();
    EXPECT_FLOAT_EQ(view.vertical_normalized_position(), 1.0f) << "opens at the top";
    // Negative steps move towards the end of the column; the normalized position runs from 1 at
    // the top to 0 at the bottom.
    wheel(-3);
    const float after_wheel = view.vertical_normalized_position();
    EXPECT_LT(after_wheel, 1.0f);

    // A drag upwards on a heading moves the column up by as much.
    engine::SceneObject& heading = widget("Scroll/Content/Sounds/Heading");
    const engine::Vector2 from = engine::rect_of(heading).canvas_rect().center();
    const float y_before = engine::rect_of(heading).canvas_rect().y;
    game->backend().press(engine::Canvas::canvas_to_screen(from));
    // Canvas y grows upwards, so adding 150 drags up, and the heading's own y should rise by about
    // the same 150.
    game->backend().move(engine::Canvas::canvas_to_screen({from.x, from.y + 150}));
    game->backend().release(engine::Canvas::canvas_to_screen({from.x, from.y + 150}));
    game->settle();
    EXPECT_NEAR(engine::rect_of(heading).canvas_rect().y - y_before, 150.0f, 1.0f);
    EXPECT_LT(view.vertical_normalized_position(), after_wheel);

    // At the very end the contact button is in view, and the way back has not moved.
    wheel(-200);
    // 200 steps are meant to be far more than the column needs, and the position must stop at
    // exactly 0 rather than run past it.
    EXPECT_FLOAT_EQ(view.vertical_normalized_position(), 0.0f);
    const engine::UiRect viewport = engine::rect_of(widget("Scroll")).canvas_rect();
    const engine::UiRect contact = engine::rect_of(widget("Scroll/Content/Contact/ContactUs")).canvas_rect();
    EXPECT_GE(contact.y, viewport.y);
    EXPECT_EQ(engine::rect_of(widget("Header/Back")).canvas_rect(), back);
    // Touches the place measured at the start, not the widget looked up again, so it also shows
    // that the button still answers there.
    touch_at(back.center());
    EXPECT_FALSE(is_open());
}

TEST_F(SettingsWindow, TheContactLinksOpenTheStorePageAndTheMail) {
    open_from_menu();
    ContactUs& contact = *game->components()._contact_us;
    engine::Text& text = control<engine::Text>("Scroll/Content/Contact/Text");
    EXPECT_NE(text.parsed().shown.find("Google Play Store"), std::string::npos) << "the store's name in place of {0}";
    EXPECT_EQ(contact._link_to_mail.rfind("mailto:", 0), 0u);
    EXPECT_EQ(contact._link_to_mail.find("{0}"), std::string::npos);
    scroll_into_view(text.object());
    // The centre of a link's first region, on the canvas.
    const auto link_point = [&](const std::string& id) {
        // A region's box is measured down from the top of the text, while canvas y grows upwards,
        // so its y is taken off the top edge. With a top edge at 160 and a region centred 20 below
        // it, the point is at y 140.
        const engine::UiRect box = engine::rect_of(text.object()).canvas_rect();
        for (const engine::LinkRegion& region : text.layout().link_regions)
            if (region.id == id) return engine::Vector2{box.x + region.box.center().x, box.y_max() - region.box.center().y};
        // The fallback point lets the test go on after the failure is recorded.
        ADD_FAILURE() << "no link " << id;
        return box.center();
    };
    struct Case {
        const char* link;
        std::string rate_link;
        std::vector<std::string> opened;
        std::vector<ConfigurationEvent> events;
    };
    // A copy, because the loop overwrites `_link_to_rate` for each case. With an empty store link,
    // touching "rate" must open nothing and send nothing, while "mail" works without one.
    const std::string store = contact._link_to_rate;
    ASSERT_FALSE(store.empty()) << "the game's store page is a setting of the content";
    const Case cases[] = {
        {"rate", store, {store}, {{code(Code::RateUs), 0}}},
        {"rate", "", {}, {}},
        {"mail", "", {contact._link_to_mail}, {{code(Code::ContactUs), 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.rate_link.empty() ? " with no store page" : ""));
        contact._link_to_rate = c.rate_link;
        engine::url::clear_opened();
        take_configuration_events();
        touch_at(link_point(c.link));
        EXPECT_EQ(engine::url::opened(), c.opened);
        EXPECT_EQ(take_configuration_events(), c.events);
    }
    // Between the links the text opens nothing.
    engine::url::clear_opened();
    // Five units in from the lower left corner of the text, a spot expected to lie outside both
    // links.
    touch_at({engine::rect_of(text.object()).canvas_rect().x + 5, engine::rect_of(text.object()).canvas_rect().y + 5});
    EXPECT_TRUE(engine::url::opened().empty());
}

TEST_F(SettingsWindow, EverySettingSurvivesARestart) {
    open_from_menu();
    // Each volume is set before its switch is touched: moving a volume switches its channel back
    // on, so the other order would save both as on.
    touch_slider("Scroll/Content/Music/Volume", 0.3f);
    touch("Scroll/Content/Music/Switch");
    touch_slider("Scroll/Content/Sounds/Volume", 0.7f);
    touch("Scroll/Content/Sounds/Switch");
    // The numbers are positions in the lists, not times: option 18 is saved as hour 0 and option 9
    // as minute 45, as the end of the test checks.
    choose(day_row(2) + "/Hour", 18);   // Tuesday at midnight
    choose(day_row(2) + "/Minute", 9);  // :45
    touch(day_row(4) + "/Toggle");      // Thursday off
    touch("Scroll/Content/Reminders/Switch");
    // Leaving the window writes the changes to the save file, which the next run reads.
    touch("Header/Back");

    start();
    GameplayManager& flow = game->gameplay();
    // Checked before the window is opened, so the flags must have been restored by start-up
    // itself.
    EXPECT_FALSE(flow._configuration_music_enabled);
    EXPECT_FALSE(flow._configuration_sounds_enabled);
    EXPECT_FALSE(flow._configuration_reminders_enabled);
    open_from_menu();
    EXPECT_NEAR(control<engine::Slider>("Scroll/Content/Music/Volume").value(), 0.3f, 1e-4f);
    EXPECT_NEAR(control<engine::Slider>("Scroll/Content/Sounds/Volume").value(), 0.7f, 1e-4f);
    EXPECT_EQ(switch_image("Music").sprite(), settings()._button_sprites_configuration_music_off.normal);
    EXPECT_EQ(switch_image("Sounds").sprite(), settings()._button_sprites_configuration_sound_off.normal);
    EXPECT_EQ(switch_image("Reminders").sprite(), settings()._button_sprites_configuration_reminders_off.normal);
    EXPECT_EQ(control<engine::Dropdown>(day_row(2) + "/Hour").value(), 18);
    EXPECT_EQ(control<engine::Dropdown>(day_row(2) + "/Minute").value(), 9);
    // Tuesday's own toggle stays on although reminders as a whole are off: the main switch leaves
    // the days' choices alone.
    EXPECT_TRUE(control<engine::Toggle>(day_row(2) + "/Toggle").is_on());
    EXPECT_FALSE(control<engine::Toggle>(day_row(4) + "/Toggle").is_on());
    // The week is indexed from Sunday as 0, like `day_row`, so 2 is Tuesday.
    const auto& tuesday = *(*game->saved().get_notifications()->_notification_time_for_week)[2];
    EXPECT_EQ(tuesday._hour, 0);
    EXPECT_EQ(tuesday._minute, 45);
    // `start` installed a new recorder and nothing has emptied it since, so this covers both the
    // restart and the opening of the window, including the filling of its controls with saved
    // values.
    EXPECT_EQ(take_configuration_events(), std::vector<ConfigurationEvent>{}) << "start-up sends nothing";
}

}  // namespace
}  // namespace play_test
