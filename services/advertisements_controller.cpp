#include "services/advertisements_controller.hpp"

void AdvertisementsController::set_callback_advertisement_started(std::function<void()> callback) {
    _callback_advertisement_started = std::move(callback);
}
void AdvertisementsController::set_callback_advertisement_ended(std::function<void()> callback) {
    _callback_advertisement_ended = std::move(callback);
}
void AdvertisementsController::set_advertisement_external_callback(StatusCallback callback) {
    _advertisement_external_callback = std::move(callback);
}
void AdvertisementsController::advertisements_initialize() {}
void AdvertisementsController::advertisement_end_now() {}

void AdvertisementsController::set_reward_type_after_ads(RewardTypeAfterADS value) {
    _reward_type_after_ads_value = value;
    _advertisements_before_show_timeout_in_seconds = value == RewardTypeAfterADS::get_hint ? 0.7f : 2.0f;
}

const char* reward_type_after_ads_name(AdvertisementsController::RewardTypeAfterADS value) {
    switch (value) {
        case AdvertisementsController::RewardTypeAfterADS::play_level: return "play_level";
        case AdvertisementsController::RewardTypeAfterADS::get_hint: return "get_hint";
    }
    return "unknown";
}
