// An advertisement episode: the commercial-break status at once, the wait, the placement chosen
// (or the count-down), and the end reported once; the two mended faults of the finish and of a
// loaded placement that is no longer ready.
#include "advertisements_fixture.hpp"

namespace {

using Loading = Ads::AdsLoadingState;
using Result = AdvertisementShowResult;

class AdvertisementsShow : public AdvertisementsFixture {
protected:
    void SetUp() override {
        AdvertisementsFixture::SetUp();
        load_both();
    }
    // Both placements loaded by the pass at 2 s, in a fresh world.
    void load_both() {
        rebuild();
        start_with_both_ready_after(0.5);
        run_until(2.0 + step);
        ASSERT_TRUE(ads->_ads_loading._is_all_loaded);
    }
    // Approves, then runs until the show routine has chosen.
    void approve_and_wait() {
        approve_hint();
        run(1.0);
    }
};

TEST_F(AdvertisementsShow, TheBreakOpensAtOnceAndTheAdvertisementFollowsTheWait) {
    struct Case {
        const char* name;
        Ads::RewardTypeAfterADS reward;
        double wait;
    } cases[] = {{"before a hint", Ads::RewardTypeAfterADS::get_hint, 0.7},
                 {"before a level", Ads::RewardTypeAfterADS::play_level, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_both();
        ads->set_reward_type_after_ads(c.reward);
        EXPECT_FLOAT_EQ(ads->advertisements_before_show_timeout_in_seconds(), static_cast<float>(c.wait));
        const double start = now();
        ads->advertisements_show_pre_loaded_ad();
        ASSERT_EQ(world->statuses.size(), 1u);
        EXPECT_TRUE(is(world->statuses[0], Ads::ADSPlayingStatus::before));
        EXPECT_TRUE(ads->_is_waiting_in_timeout);
        while (service->show_calls().empty() && now() < start + 5.0) step_frame();
        EXPECT_GE(now() - start, c.wait);
        EXPECT_LT(now() - start, c.wait + step + 1e-9);
        EXPECT_FALSE(ads->_is_waiting_in_timeout);
    }
}

TEST_F(AdvertisementsShow, AnEpisodeEndsOnceWhateverEndsIt) {
    struct Case {
        const char* name;
        std::optional<Result> result;
        int count_downs, ended;
    } cases[] = {
        {"watched", Result::finished, 0, 1},
        {"skipped, which earns the reward too", Result::skipped, 0, 1},
        {"failed: the count-down ends it", Result::failed, 1, 0},
        {"no answer: it waits", ScriptedAdvertisingService::no_answer, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_both();
        service->_show_results = {c.result};
        approve_and_wait();
        EXPECT_EQ(world->started, 1);
        EXPECT_EQ(world->blocker.front(), true);
        EXPECT_EQ(world->count_downs, c.count_downs);
        EXPECT_EQ(world->ended, c.ended);
        const size_t expected_statuses = c.ended ? 2u : 1u;
        ASSERT_EQ(world->statuses.size(), expected_statuses);
        if (c.ended) {
            EXPECT_TRUE(is(world->statuses[1], Ads::ADSPlayingStatus::after));
            EXPECT_EQ(world->blocker, (std::vector<bool>{true, false}));
        }
        // The count-down's end (the commercial-break window calls it) closes the episode the same way.
        if (c.count_downs) {
            ads->advertisement_end_now();
            EXPECT_EQ(world->ended, 1);
            EXPECT_TRUE(is(world->statuses.back(), Ads::ADSPlayingStatus::after));
            EXPECT_EQ(world->blocker.back(), false);
        }
        // A placement that answered is loaded again without anyone asking.
        if (c.result) {
            run(12.0);
            EXPECT_EQ(state(0), Loading::loaded);
            EXPECT_TRUE(ads->_ads_loading._is_all_loaded);
        }
    }
}

TEST_F(AdvertisementsShow, ThePreferredPlacementIsTheSkippableOne) {
    struct Case {
        const char* name;
        bool can_skip_loaded, late_skip_loaded;
        std::vector<std::string> shown;
        int count_downs;
    } cases[] = {
        {"both loaded", true, true, {can_skip}, 0},
        {"only the late one", false, true, {late_skip}, 0},
        {"neither", false, false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load_both();
        ads->_ads_loading._ads_state[0]._state = c.can_skip_loaded ? Loading::loaded : Loading::loading;
        ads->_ads_loading._ads_state[1]._state = c.late_skip_loaded ? Loading::loaded : Loading::loading;
        approve_and_wait();
        EXPECT_EQ(service->show_calls(), c.shown);
        EXPECT_EQ(world->count_downs, c.count_downs);
    }
}

TEST_F(AdvertisementsShow, BeforeTheFirstPassNothingIsLoadedAndTheBreakCountsDown) {
    rebuild();  // a controller that was never initialised
    approve_and_wait();
    EXPECT_TRUE(service->show_calls().empty());
    EXPECT_EQ(world->count_downs, 1);
}

TEST_F(AdvertisementsShow, ASecondApprovalWhileWaitingStartsNothing) {
    approve_hint();
    run(0.25);
    approve_hint();
    run(1.0);
    EXPECT_EQ(world->statuses.size(), 2u);  // one before, one after
    EXPECT_EQ(service->show_calls().size(), 1u);
    EXPECT_EQ(world->ended, 1);
}

// A placement recorded as loaded that the service no longer has ready is loaded again, and the
// other placement is shown in its place; only when neither is ready does the break count down.
TEST_F(AdvertisementsShow, ALoadedPlacementNoLongerReadyIsReloadedAndTheOtherShown) {
    service->expire(can_skip);
    approve_and_wait();
    EXPECT_EQ(service->show_calls(), (std::vector<std::string>{late_skip}));
    EXPECT_EQ(world->count_downs, 0);
    EXPECT_EQ(world->ended, 1);
    EXPECT_NE(state(0), Loading::loaded);
    EXPECT_EQ(ads->_ads_loading._not_loaded_types_amount, 2);
    run(12.0);
    EXPECT_EQ(loads_of(*service, can_skip), 2u);
    EXPECT_EQ(state(0), Loading::loaded);
    EXPECT_EQ(state(1), Loading::loaded);

    service->expire(can_skip);
    service->expire(late_skip);
    approve_and_wait();
    EXPECT_EQ(service->show_calls().size(), 1u);
    EXPECT_EQ(world->count_downs, 1);
    EXPECT_NE(state(0), Loading::loaded);
    EXPECT_NE(state(1), Loading::loaded);
    EXPECT_FALSE(ads->is_any_ad_loaded());
    run(12.0);
    EXPECT_EQ(loads_of(*service, can_skip), 3u);
    EXPECT_EQ(loads_of(*service, late_skip), 3u);
    EXPECT_EQ(state(0), Loading::loaded);
    EXPECT_EQ(state(1), Loading::loaded);
}

// Finishes the controller did not ask for change nothing: an unknown placement is a warning, and a
// second finish of one show neither ends the episode again nor miscounts the loaded placements.
TEST_F(AdvertisementsShow, OnlyAFinishOfAShownPlacementCounts) {
    service->send_finish("video_from_elsewhere", Result::finished);
    service->send_finish(late_skip, Result::finished);  // loaded, never shown
    run(step * 2);
    EXPECT_TRUE(engine::log::captured_contains(
        engine::log::Level::warning, "advertisements_on_finish, unknown placement: \"video_from_elsewhere\""));
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::warning,
                                               "placement: \"video_late_skip\" is not showing"));
    EXPECT_EQ(world->ended, 0);
    EXPECT_EQ(world->count_downs, 0);
    EXPECT_EQ(state(1), Loading::loaded);
    EXPECT_EQ(ads->_ads_loading._not_loaded_types_amount, 0);

    approve_and_wait();
    ASSERT_EQ(world->ended, 1);
    service->send_finish(can_skip, Result::finished);
    service->send_finish(can_skip, Result::failed);
    run(step * 2);
    EXPECT_EQ(world->ended, 1);
    EXPECT_EQ(world->count_downs, 0);
    EXPECT_EQ(ads->_ads_loading._not_loaded_types_amount, 1);
    EXPECT_TRUE(ads->is_any_ad_loaded());
}

}  // namespace
