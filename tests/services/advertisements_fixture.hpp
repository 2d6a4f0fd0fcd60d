/*
 * Lets a test drive the advertisements controller frame by frame and compare what it reported.
 * AdvertisementsWorld puts the service and the controller on one scene object, hooks a recorder to
 * the callbacks and then starts the scene. AdvertisementsFixture holds one such world and passes
 * on its pointers. A test first sets up the service, then initialises the controller, and then
 * steps frames, which is how time moves on.
 */
#pragma once
// The advertisements controller on its own over the scripted service, on the headless back end
// with a frame step that sums exactly (eight frames a second), and a record of everything it
// tells the window manager and the game flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/clock.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "services/advertisements_controller.hpp"
#include "services/scripted_advertising_service.hpp"

using Ads = AdvertisementsController;

// The calls are stored as strings, so the placement is matched by its text and not by its address.
inline size_t loads_of(const ScriptedAdvertisingService& service, const char* placement) {
    return static_cast<size_t>(std::count(service.load_calls().begin(), service.load_calls().end(), placement));
}

inline constexpr const char* can_skip = "video_can_skip";
inline constexpr const char* late_skip = "video_late_skip";

struct AdvertisementsWorld {
    // A power of two, so eight steps add up to exactly 1.0; a step such as 0.1 would drift.
    static constexpr double step = 0.125;

    AdvertisementsWorld() {
        engine::SceneObject& object = scene.create_object("Services");
        service = &object.add_component<ScriptedAdvertisingService>();
        ads = &object.add_component<AdvertisementsController>();
        ads->_advertising_service = service;
        // The callbacks capture this, so the world must stay at one address; the fixture keeps it
        // behind a unique_ptr.
        ads->callback_set_active_raycast_blocker_for_ads = [this](bool on) { blocker.push_back(on); };
        ads->callback_before_ads_count_down_to_exit_start_now = [this] { ++count_downs; };
        ads->set_callback_advertisement_started([this] { ++started; });
        ads->set_callback_advertisement_ended([this] { ++ended; });
        ads->set_advertisement_external_callback([this](Ads::ADSLoadingStatus s) { statuses.push_back(s); });
        engine::HeadlessBackend::Options options;
        options.frame_step_seconds = step;
        backend = std::make_unique<engine::HeadlessBackend>(scene, options);
        scene.start();
    }

    engine::Scene scene;
    // Declared after the scene it was built with, so it is destroyed before it.
    std::unique_ptr<engine::HeadlessBackend> backend;
    ScriptedAdvertisingService* service = nullptr;
    AdvertisementsController* ads = nullptr;
    std::vector<Ads::ADSLoadingStatus> statuses;
    std::vector<bool> blocker;
    int count_downs = 0;
    int started = 0;
    int ended = 0;
};

class AdvertisementsFixture : public ::testing::Test {
protected:
    static constexpr double step = AdvertisementsWorld::step;

    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        engine::log::clear_capture();
        rebuild();
    }
    // A fresh controller and service (for tables of cases that each start from the beginning).
    void rebuild() {
        // The old world goes first; otherwise make_unique would build the new one while the old
        // scene and back end were still alive.
        world.reset();
        world = std::make_unique<AdvertisementsWorld>();
        // Both pointers lead into the world's scene, so they have to be taken again whenever the
        // world is replaced.
        ads = world->ads;
        service = world->service;
    }

    double now() const { return engine::clock().game_time(); }
    void run(double seconds) { world->backend->step_seconds(seconds); }
    // From 3.0, run_until(3.5) steps four frames, and a time already reached steps none. The small
    // margin avoids an extra frame when rounding leaves the clock just short.
    void run_until(double game_seconds) {
        while (now() < game_seconds - 1e-9) world->backend->step_frame();
    }
    void step_frame() { world->backend->step_frame(); }
    Ads::AdsLoadingState state(size_t index) const { return ads->_ads_loading._ads_state[index]._state; }
    // Both placements fill `seconds` after their load; the controller starts and loads them.
    void start_with_both_ready_after(double seconds) {
        // Replaces the whole table; a placement left out of it never fills.
        service->_ready_after_seconds = {{can_skip, seconds}, {late_skip, seconds}};
        ads->advertisements_initialize();
    }
    void approve_hint() {
        ads->set_reward_type_after_ads(Ads::RewardTypeAfterADS::get_hint);
        ads->advertisements_show_pre_loaded_ad();
    }
    // True only when an advertisement is required and able to load as well, so a matching playing
    // status alone is not enough.
    static bool is(const Ads::ADSLoadingStatus& s, Ads::ADSPlayingStatus playing) {
        return s._loading_prospect._loading_necessity == Ads::ADSLoadingNecessity::required &&
               s._loading_prospect._loading_ability == Ads::ADSLoadingAbility::able && s._playing_status == playing;
    }

    std::unique_ptr<AdvertisementsWorld> world;
    ScriptedAdvertisingService* service = nullptr;
    AdvertisementsController* ads = nullptr;
};
