#pragma once
// The settings window on the whole game: opened from the main menu by a touch, its widgets found
// by their path in the window, scrolled into view by the mouse wheel and touched on screen; the
// "configuration" analytics events recorded from the custom-event client.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/ui_canvas.hpp"
#include "engine/ui_controls.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "engine/ui_scroll_view.hpp"
#include "engine/ui_selectable.hpp"
#include "game_session.hpp"
#include "services/analytics_manager.hpp"
#include "tests/support/recorded_events.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_configurations.hpp"

namespace play_test {

using test_support::RecordedEvents;

// One "configuration" event: its code and its value as sent.
using ConfigurationEvent = std::pair<uint32_t, uint32_t>;

class SettingsWindowFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { game.reset(); }

    // A run of the game on the test's folder (a second call is a restart), on the main menu.
    void start(bool start_playing = false) {
        game.reset();
        recorded = std::make_shared<RecordedEvents>();
        game = std::make_unique<GameSession>(folder.path(), start_playing,
                                             engine::DateTime::from_parts(2025, 3, 14, 9, 0, 0, 0, engine::DateTimeKind::utc),
                                             [this](GameScene& scene) {
                                                 scene.components()._analytics_manager->_custom_event_client = recorded;
                                             });
    }

    UIController& ui() { return *game->components()._ui_controller; }
    UIControllerConfigurations& settings() { return *game->components()._ui_controller_configurations; }
    engine::SceneObject& window() { return *ui()._window_configurations; }
    bool is_open() { return window().active_self(); }
    engine::ScrollView& scroll_view() { return *widget("Scroll").get_component<engine::ScrollView>(); }

    engine::SceneObject& widget(const std::string& path) {
        engine::SceneObject* object = window().find_child(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? *object : window();
    }
    template <typename T>
    T& control(const std::string& path) {
        T* c = widget(path).get_component<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // The rows of the scrolled column.
    static std::string day_row(int day) {
        static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        return std::string("Scroll/Content/Reminders/") + days[day];
    }

    void touch_at(engine::Vector2 canvas_point) {
        const engine::Vector2 screen = engine::Canvas::canvas_to_screen(canvas_point);
        game->backend().press(screen);
        game->backend().release(screen);
        game->settle();
    }
    void wheel(float steps) {
        const engine::UiRect view = engine::rect_of(widget("Scroll")).canvas_rect();
        engine::UiEventSystem::of(window().scene()).pointer_scroll(engine::Canvas::canvas_to_screen(view.center()), steps);
        game->settle();
    }
    // Wheels the column until the widget lies wholly in view.
    void scroll_into_view(engine::SceneObject& object) {
        const engine::UiRect view = engine::rect_of(widget("Scroll")).canvas_rect();
        for (int i = 0; i < 200; ++i) {
            const engine::UiRect box = engine::rect_of(object).canvas_rect();
            if (box.y < view.y) wheel(-1);
            else if (box.y_max() > view.y_max()) wheel(1);
            else return;
        }
        ADD_FAILURE() << "could not scroll " << object.name() << " into view";
    }
    void touch(const std::string& path) {
        engine::SceneObject& object = widget(path);
        ASSERT_TRUE(object.active_in_hierarchy()) << path;
        if (path.rfind("Scroll/", 0) == 0) scroll_into_view(object);
        touch_at(engine::rect_of(object).canvas_rect().center());
    }
    // A slider touched at a fraction of its width.
    void touch_slider(const std::string& path, float fraction) {
        scroll_into_view(widget(path));
        const engine::UiRect box = engine::rect_of(widget(path)).canvas_rect();
        touch_at({box.x + box.width * fraction, box.center().y});
    }
    // Opens a drop-down by a touch and touches its option.
    void choose(const std::string& path, int option) {
        touch(path);
        engine::Dropdown& d = control<engine::Dropdown>(path);
        ASSERT_TRUE(d.is_expanded()) << path;
        touch_at(d.item_boxes().at(static_cast<size_t>(option)).center());
    }
    void open_from_menu() {
        engine::SceneObject* button = ui()._window_main->find_child("Settings");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->active_in_hierarchy()) << "the menu shows its settings button";
        touch_at(engine::rect_of(*button).canvas_rect().center());
        ASSERT_TRUE(is_open());
    }

    // The song named in the window once it differs from `old`. The first song waits for the
    // song store's catalogue, read on the loader's thread in real time (slower on a loaded
    // machine), so a test reading the song playing waits for it in real time too.
    std::string song_shown_after(const std::string& old) {
        const engine::Text& song = control<engine::Text>("Scroll/Content/Music/Song");
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (song.text() == old && std::chrono::steady_clock::now() < give_up) {
            game->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return song.text();
    }

    // The configuration events sent since the last call.
    std::vector<ConfigurationEvent> take_configuration_events() {
        std::vector<ConfigurationEvent> out;
        for (const auto& [name, values] : recorded->events) {
            if (name != "configuration" || values.size() != 2) continue;
            out.emplace_back(std::get<uint32_t>(values[0].value), std::get<uint32_t>(values[1].value));
        }
        recorded->events.clear();
        return out;
    }

    TemporaryFolder folder;
    std::shared_ptr<RecordedEvents> recorded;
    std::unique_ptr<GameSession> game;
};

}  // namespace play_test
