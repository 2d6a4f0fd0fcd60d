#pragma once
// Video advertisements before hints. The status records and enumerations are used by the flow and
// the windows now; until the advertising service is built nothing is ever loaded or shown.
#include <cstdint>
#include <functional>
#include "engine/component.hpp"


class AdvertisementsController : public engine::Component {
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


    void set_callback_advertisement_started(std::function<void()> callback);
    void set_callback_advertisement_ended(std::function<void()> callback);
    void set_advertisement_external_callback(StatusCallback callback);
    void advertisements_initialize();
    // Ends the advertisement episode at once (the commercial-break count-down ran out).
    void advertisement_end_now();

    RewardTypeAfterADS reward_type_after_ads() const { return _reward_type_after_ads_value; }
    void set_reward_type_after_ads(RewardTypeAfterADS value);

private:
    std::function<void()> _callback_advertisement_started;
    std::function<void()> _callback_advertisement_ended;
    StatusCallback _advertisement_external_callback;
    RewardTypeAfterADS _reward_type_after_ads_value = RewardTypeAfterADS::play_level;
    float _advertisements_before_show_timeout_in_seconds = 2.0f;
};

const char* reward_type_after_ads_name(AdvertisementsController::RewardTypeAfterADS value);
