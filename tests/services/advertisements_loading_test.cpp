// Start-up and the background loading of the two placements: initialisation retried every second,
// a pass every second until both are loaded and every ten seconds after, a placement that never
// fills requested again after ninety seconds, and the necessity before a hint.
#include "advertisements_fixture.hpp"

namespace {

using Loading = Ads::AdsLoadingState;

class AdvertisementsLoading : public AdvertisementsFixture {};

TEST_F(AdvertisementsLoading, InitialisesThenLoadsBothPlacementsAtOneSecondPasses) {
    service->_initialize_calls_needed = 2;
    start_with_both_ready_after(2.5);
    EXPECT_EQ(service->initialize_calls(), 1);
    EXPECT_TRUE(service->is_test_mode());
    run_until(1.0);
    EXPECT_EQ(service->initialize_calls(), 2);
    EXPECT_TRUE(service->load_calls().empty());
    run_until(2.0);
    // Initialised by the second call: the listener is added and the first pass requests both.
    EXPECT_EQ(service->initialize_calls(), 2);
    EXPECT_TRUE(engine::log::captured_contains(engine::log::Level::info, "advertisements_handle_initialization done"));
    EXPECT_EQ(service->load_calls(), (std::vector<std::string>{can_skip, late_skip}));
    EXPECT_EQ(state(0), Loading::loading);
    EXPECT_EQ(ads->_ads_loading._not_loaded_types_amount, 2);

    // Ready at 4.5 s: the passes at 3 and 4 s still find them loading, the one at 5 s takes both.
    run_until(4.0 + step);
    EXPECT_EQ(state(0), Loading::loading);
    run_until(5.0 + step);
    EXPECT_EQ(state(0), Loading::loaded);
    EXPECT_EQ(state(1), Loading::loaded);
    EXPECT_TRUE(ads->_ads_loading._is_all_loaded);
    EXPECT_EQ(ads->_ads_loading._not_loaded_types_amount, 0);
    EXPECT_TRUE(engine::log::captured_contains(
        engine::log::Level::warning, "advertisements_handle_loading Loaded: \"video_late_skip\", GetPlacementState: Ready."));
    EXPECT_EQ(service->load_calls().size(), 2u);
}

// A finish sends its placement back to loading; with both loaded the routine only looks every ten
// seconds, so the new request comes at the end of that wait, not at the next second.
TEST_F(AdvertisementsLoading, AllLoadedPassesEveryTenSeconds) {
    start_with_both_ready_after(0.5);
    run_until(2.0 + step);  // loaded by the pass at 2 s; the next pass looks at 3 s, then waits 10 s
    ASSERT_TRUE(ads->_ads_loading._is_all_loaded);
    run_until(3.5);
    approve_hint();
    run_until(4.5);
    ASSERT_EQ(service->show_calls().size(), 1u);
    run(step * 2);  // the finish arrives
    EXPECT_EQ(state(0), Loading::not_loading);
    EXPECT_FALSE(ads->_ads_loading._is_all_loaded);
    run_until(12.5);
    EXPECT_EQ(loads_of(*service, can_skip), 1u);
    run_until(13.0 + step);
    EXPECT_EQ(loads_of(*service, can_skip), 2u);
    EXPECT_EQ(state(0), Loading::loading);
}

TEST_F(AdvertisementsLoading, APlacementThatNeverFillsIsRequestedAgainAfterNinetySeconds) {
    service->_ready_after_seconds = {{late_skip, 0.5}};
    ads->advertisements_initialize();
    run_until(1.0 + step);  // first pass at 1 s
    EXPECT_EQ(loads_of(*service, can_skip), 1u);
    // At 91 s exactly ninety seconds have passed, which is not more than ninety.
    run_until(91.0 + step);
    EXPECT_EQ(loads_of(*service, can_skip), 1u);
    run_until(92.0 + step);
    EXPECT_EQ(loads_of(*service, can_skip), 2u);
    EXPECT_EQ(loads_of(*service, late_skip), 1u);
    EXPECT_EQ(state(1), Loading::loaded);
    EXPECT_FALSE(ads->_ads_loading._is_all_loaded);
}

TEST_F(AdvertisementsLoading, AServiceNeverInitialisedIsAskedAgainEverySecond) {
    service->_initialize_calls_needed = 1000;
    ads->advertisements_initialize();
    run_until(10.0 + step);
    EXPECT_EQ(service->initialize_calls(), 11);
    EXPECT_TRUE(service->load_calls().empty());
}

TEST_F(AdvertisementsLoading, AnUnsupportedServiceLoadsNothingAndEveryEpisodeCountsDown) {
    service->_is_supported = false;
    ads->advertisements_initialize();
    EXPECT_TRUE(engine::log::captured_contains("advertisements_initialize Not Supported"));
    EXPECT_FALSE(ads->_is_supported);
    approve_hint();
    run(2.0);
    EXPECT_EQ(service->initialize_calls(), 0);
    EXPECT_TRUE(service->load_calls().empty());
    EXPECT_TRUE(service->show_calls().empty());
    EXPECT_EQ(world->count_downs, 1);
}

TEST_F(AdvertisementsLoading, TheFirstThreeLevelsOfAPackNeedNoAdvertisement) {
    struct Case {
        const char* name;
        uint32_t level_id;
        int32_t not_loaded;  // the count the loading routine keeps
        Ads::ADSLoadingNecessity necessity;
        Ads::ADSLoadingAbility ability;
    } cases[] = {
        {"first level", 0, 2, Ads::ADSLoadingNecessity::exemption, Ads::ADSLoadingAbility::able},
        {"third level", 2, 2, Ads::ADSLoadingNecessity::exemption, Ads::ADSLoadingAbility::able},
        {"fourth level, nothing loaded", 3, 2, Ads::ADSLoadingNecessity::required, Ads::ADSLoadingAbility::unable},
        {"fourth level, one loaded", 3, 1, Ads::ADSLoadingNecessity::required, Ads::ADSLoadingAbility::able},
        {"before the first pass", 3, 0, Ads::ADSLoadingNecessity::required, Ads::ADSLoadingAbility::able},
        {"the last id there is", 0xFFFFFFFFu, 2, Ads::ADSLoadingNecessity::required, Ads::ADSLoadingAbility::unable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->_ads_loading._not_loaded_types_amount = c.not_loaded;
        Ads::ADSLoadingProspect prospect;
        prospect._loading_ability = Ads::ADSLoadingAbility::able;
        ads->advertisements_check_necessity_before_hint(c.level_id, prospect);
        EXPECT_EQ(prospect._loading_necessity, c.necessity);
        EXPECT_EQ(prospect._loading_ability, c.ability);
    }
    // A negative maximum frees no level at all.
    ads->_ads_before_hint_maximum_level_id_free = -1;
    Ads::ADSLoadingProspect prospect;
    ads->advertisements_check_necessity_before_hint(0, prospect);
    EXPECT_EQ(prospect._loading_necessity, Ads::ADSLoadingNecessity::required);
}

}  // namespace
