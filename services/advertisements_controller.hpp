#pragma once
// Video advertisements before hints: initialises the advertising service at start-up, keeps both
// placements loaded in the background, decides whether a hint must be preceded by an advertisement
// (from a pack's fourth level on), shows one once the player has approved it, and reports each
// stage of the episode to the window manager (a status record) and to the game flow (started and
// ended callbacks). When none can be shown the commercial-break window counts down instead; either
// way the episode ends and the approved hint follows.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "services/advertising_service.hpp"

class ServicesRegistry;

class AdvertisementsController : public engine::Component, public AdvertisingListener {
public:
    enum class ADSLoadingNecessity : int32_t { exemption = 0, required = 1 };
    enum class ADSLoadingAbility : int32_t { able = 0, unable = 1 };
    enum class ADSPlayingStatus : int32_t { before = 0, after = 1 };
    enum class RewardTypeAfterADS : int32_t { play_level = 0, get_hint = 1 };
    enum class ADSUserViewDecision : int32_t { accepted = 0, denied = 1 };

    struct ADSLoadingProspect {
        ADSLoadingNecessity _loading_necessity = ADSLoadingNecessity::exemption;
        ADSLoadingAbility _loading_ability = ADSLoadingAbility::able;
    };
    struct ADSLoadingStatus {
        ADSLoadingProspect _loading_prospect;
        ADSPlayingStatus _playing_status = ADSPlayingStatus::before;
    };
    using StatusCallback = std::function<void(ADSLoadingStatus)>;

    enum class AdsLoadingState : int32_t { not_loading = 0, loading = 1, loaded = 2 };
    struct AdsLoadingStateForType {
        AdsLoadingState _state = AdsLoadingState::not_loading;
        std::string _ad_type;
        // Monotonic clock readings (nanoseconds): a change of the wall clock must neither hold a
        // reload back nor bring it forward.
        int64_t _loading_start = 0;
        int64_t _showing_start = 0;
        bool _is_showing = false;
    };
    static constexpr size_t ads_types_amount = 2;
    struct AdsLoading {
        bool _is_all_loaded = false;
        int32_t _not_loaded_types_amount = 0;
        std::array<AdsLoadingStateForType, ads_types_amount> _ads_state;
    };

    static constexpr const char* _advertisements_video_can_skip = "video_can_skip";
    static constexpr const char* _advertisements_video_no_skip = "video_late_skip";

    ServicesRegistry* _components = nullptr;
    // The service, and the window manager's parts of an episode; the scene connects them.
    AdvertisingService* _advertising_service = nullptr;
    std::function<void(bool)> callback_set_active_raycast_blocker_for_ads;
    std::function<void()> callback_before_ads_count_down_to_exit_start_now;

    // Settings (a content file): the service's game identifiers and its test mode.
    std::string _advertisements_game_id_google;
    std::string _advertisements_game_id_apple;  // for the other mobile platform; not passed here
    bool _advertisements_is_test_mode = true;

    AdsLoading _ads_loading;
    std::unordered_map<std::string, size_t> map_ad_type_to_ad_index;
    bool _is_supported = true;
    bool _is_waiting_in_timeout = false;
    float _initialization_attempt_every_seconds = 1.0f;
    float _wait_for_loading_interval_in_seconds = 1.0f;
    float _wait_for_loading_timeout_in_seconds = 90.0f;
    float _wait_to_check_for_loading_interval_in_seconds = 10.0f;
    int32_t _ads_before_hint_maximum_level_id_free = 2;

    AdvertisementsController();

    void set_callback_advertisement_started(std::function<void()> callback);
    void set_callback_advertisement_ended(std::function<void()> callback);
    void set_advertisement_external_callback(StatusCallback callback);
    void advertisements_initialize();

    RewardTypeAfterADS reward_type_after_ads() const { return _reward_type_after_ads_value; }
    // Also sets the wait before showing: short for a hint, longer before a level.
    void set_reward_type_after_ads(RewardTypeAfterADS value);
    float advertisements_before_show_timeout_in_seconds() const { return _advertisements_before_show_timeout_in_seconds; }

    // Exemption for the first levels of a pack; otherwise required, able while a placement is loaded.
    void advertisements_check_necessity_before_hint(uint32_t level_id, ADSLoadingProspect& prospect) const;
    // Starts an episode, unless one is still waiting to show.
    void advertisements_show_pre_loaded_ad();
    // Ends the episode at once (the commercial-break count-down ran out).
    void advertisement_end_now() { advertisement_ended(); }
    bool is_any_ad_loaded() const;

    // The service's listener; only the finish matters.
    void on_advertisement_ready(const std::string&) override {}
    void on_advertisement_error(const std::string&) override {}
    void on_advertisement_start(const std::string&) override {}
    void on_advertisement_finish(const std::string& placement_id, AdvertisementShowResult result) override;

private:
    engine::Routine<> advertisements_handle_initialization();
    engine::Routine<> advertisements_handle_loading();
    engine::Routine<> advertisements_show_after_timeout();
    void advertisements_loading_pass();
    void advertisement_request(AdsLoadingStateForType& entry);
    void advertisement_show_chosen();
    void advertisement_mark_not_loaded(AdsLoadingStateForType& entry);
    void advertisement_count_down_start();
    void advertisement_started();
    void advertisement_ended();
    void external_status(ADSPlayingStatus playing_status);

    std::function<void()> _callback_advertisement_started;
    std::function<void()> _callback_advertisement_ended;
    RewardTypeAfterADS _reward_type_after_ads_value = RewardTypeAfterADS::play_level;
    StatusCallback _advertisement_external_callback;
    float _advertisements_before_show_timeout_in_seconds = 2.0f;
};

const char* reward_type_after_ads_name(AdvertisementsController::RewardTypeAfterADS value);
