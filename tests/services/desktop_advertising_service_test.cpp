// The desktop stand-in of the video service: loads that take the set time, and the simulated
// advertisement overlay with its progress, its skip on the skippable placement and its answers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_event_system.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "services/desktop_advertising_service.hpp"

namespace {

using State = AdvertisementPlacementState;
using Result = AdvertisementShowResult;

// Keeps the ready and finish notices in the order they arrive and ignores errors and starts.
struct Recorder : AdvertisingListener {
    std::vector<std::string> ready;
    std::vector<std::pair<std::string, Result>> finished;
    void on_advertisement_ready(const std::string& id) override { ready.push_back(id); }
    void on_advertisement_error(const std::string&) override {}
    void on_advertisement_start(const std::string&) override {}
    void on_advertisement_finish(const std::string& id, Result result) override { finished.emplace_back(id, result); }
};

class DesktopAdvertising : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        service = &build_desktop_advertising_service(scene);
        // The tests' waiting times are chosen around these two values: 1.5 s to load and 4 s to
        // play.
        service->_loading_seconds = 1.5;
        service->_playing_seconds = 4.0;
        service->_skippable_placement = "video_can_skip";
        engine::HeadlessBackend::Options options;
        // An eighth of a second is exact in binary, so frame times add up without rounding: 12
        // frames make the 1.5 s load and 32 the 4 s of play.
        options.frame_step_seconds = 0.125;
        backend = std::make_unique<engine::HeadlessBackend>(scene, options);
        scene.start();
        service->initialize("", true, true);
        service->add_listener(&listener);
    }
    void run(double seconds) { backend->step_seconds(seconds); }
    bool overlay_shown() const { return service->_overlay->active_self(); }
    // Two seconds are enough for the 1.5 s load. A failed ASSERT here leaves only this helper, so
    // the calling test would go on to its next line.
    void load_and_wait(const std::string& id) {
        service->load(id);
        run(2.0);
        ASSERT_EQ(service->get_placement_state(id), State::ready);
    }
    // What a touch in the middle of the screen lands on.
    engine::Graphic* touched() { return engine::UiEventSystem::of(scene).raycast({540.0f, 960.0f}); }

    engine::Scene scene;
    std::unique_ptr<engine::HeadlessBackend> backend;
    DesktopAdvertisingService* service = nullptr;
    Recorder listener;
};

TEST_F(DesktopAdvertising, APlacementIsReadyTheSetTimeAfterItsLoad) {
    EXPECT_TRUE(service->is_initialized());
    EXPECT_EQ(service->get_placement_state("video_can_skip"), State::not_available);
    service->load("video_can_skip");
    // 1.25 s is short of the 1.5 s load, so the placement must still be waiting. The 0.5 s below
    // bring the total to 1.75 s, past it.
    run(1.25);
    EXPECT_EQ(service->get_placement_state("video_can_skip"), State::waiting);
    EXPECT_TRUE(listener.ready.empty());
    run(0.5);
    EXPECT_EQ(service->get_placement_state("video_can_skip"), State::ready);
    // Exactly one notice, although frames go on running after the placement became ready.
    EXPECT_EQ(listener.ready, std::vector<std::string>{"video_can_skip"});
}

// Each row loads, shows and ends one advertisement in the same scene, so the second and third also
// prove that the overlay can be used again after it closes.
TEST_F(DesktopAdvertising, TheSimulationPlaysToItsEndOrIsSkipped) {
    struct Case {
        const char* placement;
        bool skip_offered;
        bool skip;
        Result result;
        double seconds_shown;
    } cases[] = {
        {"video_late_skip", false, false, Result::finished, 4.0},
        {"video_can_skip", true, false, Result::finished, 4.0},
        {"video_can_skip", true, true, Result::skipped, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.skip ? ", skipped" : ""));
        // The listener is shared by the rows, so the previous answer has to go before this row's
        // single answer is counted.
        listener.finished.clear();
        load_and_wait(c.placement);
        // Nothing takes the touch before the show, so the hit found afterwards must come from the
        // overlay.
        EXPECT_EQ(touched(), nullptr);
        service->show(c.placement);
        EXPECT_TRUE(overlay_shown());
        EXPECT_EQ(service->get_placement_state(c.placement), State::not_available);  // used up
        // The button is offered only for the placement set as skippable in the fixture.
        EXPECT_EQ(service->_skip_button->object().active_self(), c.skip_offered);
        EXPECT_NE(service->_placement_text->text().find(c.placement), std::string::npos);
        ASSERT_NE(touched(), nullptr);  // the game below takes no touch
        run(1.0);
        // One second of four is 0.25. A frame moves the progress by 0.125 / 4, about 0.031, so the
        // tolerance allows for being one frame off.
        EXPECT_NEAR(service->progress(), 0.25, 0.04);
        EXPECT_EQ(service->_remaining_text->text(), "Ends in 3 s");
        // The skip comes one second in. Without it, three more seconds complete the four and the
        // advertisement ends by itself.
        if (c.skip) service->_skip_button->press();
        else run(3.0);
        EXPECT_FALSE(overlay_shown());
        EXPECT_TRUE(listener.finished.empty());  // answered a frame later, never inside the request
        run(0.25);
        ASSERT_EQ(listener.finished.size(), 1u);
        EXPECT_EQ(listener.finished[0], std::make_pair(std::string(c.placement), c.result));
        // Time goes on to show that a closed advertisement does not answer a second time.
        run(2.0);
        EXPECT_EQ(listener.finished.size(), 1u);
    }
}

// Nothing was loaded, so no overlay opens. The caller still gets an answer through the listener, a
// failed one, and is not left waiting.
TEST_F(DesktopAdvertising, AShowOfAPlacementNotReadyFails) {
    service->show("video_can_skip");
    EXPECT_FALSE(overlay_shown());
    run(0.25);
    ASSERT_EQ(listener.finished.size(), 1u);
    EXPECT_EQ(listener.finished[0].second, Result::failed);
}

}  // namespace
