/*
 * Runs advertisement episodes with two routines. One, begun by advertisements_initialize, brings
 * the service up and then watches the placements' load states for good; the other waits a moment
 * and shows a loaded placement or hands over to the count-down. Both work on _ads_loading, whose
 * count of placements not loaded must stay in step with the entries' states. The service's finish
 * call puts the shown placement back to not loaded, which gives the loading routine work again,
 * and then ends the episode or, after a failed show, starts the count-down.
 */
#include "services/advertisements_controller.hpp"

#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"

namespace {

// The fraction of a nanosecond is cut off. A float setting keeps its own rounding: 0.7f becomes
// 699999988, not 700000000.
int64_t seconds_to_ns(double seconds) { return static_cast<int64_t>(seconds * 1e9); }
int64_t now_ns() { return engine::clock().monotonic_ns(); }

}  // namespace

// The array's order is the order of preference when showing, and the names set here are the keys
// advertisements_initialize puts in its map, so they must be in place before it runs.
AdvertisementsController::AdvertisementsController() {
    _ads_loading._ads_state[0]._ad_type = _advertisements_video_can_skip;
    _ads_loading._ads_state[1]._ad_type = _advertisements_video_no_skip;
}

void AdvertisementsController::set_callback_advertisement_started(std::function<void()> callback) {
    _callback_advertisement_started = std::move(callback);
}
void AdvertisementsController::set_callback_advertisement_ended(std::function<void()> callback) {
    _callback_advertisement_ended = std::move(callback);
}
void AdvertisementsController::set_advertisement_external_callback(StatusCallback callback) {
    _advertisement_external_callback = std::move(callback);
}

void AdvertisementsController::set_reward_type_after_ads(RewardTypeAfterADS value) {
    _reward_type_after_ads_value = value;
    // The waiting routine works out its deadline from this once, so a change made later in the
    // wait counts only for the next episode.
    _advertisements_before_show_timeout_in_seconds = value == RewardTypeAfterADS::get_hint ? 0.7f : 2.0f;
}

void AdvertisementsController::advertisements_initialize() {
    map_ad_type_to_ad_index.clear();
    // Lets on_advertisement_finish get from a placement's name to its entry.
    for (size_t i = 0; i < _ads_loading._ads_state.size(); ++i) map_ad_type_to_ad_index[_ads_loading._ads_state[i]._ad_type] = i;
    if (!_advertising_service || !_advertising_service->is_supported()) {
        engine::log::info("advertisements_initialize Not Supported");
        // No routine is started in this case, and advertisement_show_chosen goes straight to the
        // count-down.
        _is_supported = false;
        return;
    }
    _is_supported = true;
    start_routine(advertisements_handle_initialization());
}

// Asks again every second until the service is up, then keeps the placements loaded for good.
engine::Routine<> AdvertisementsController::advertisements_handle_initialization() {
    while (!_advertising_service->is_initialized()) {
        _advertising_service->initialize(_advertisements_game_id_google, _advertisements_is_test_mode, true);
        co_await engine::wait_seconds(_initialization_attempt_every_seconds);
    }
    engine::log::info("advertisements_handle_initialization done");
    // Registered before the first load is requested, so the finish of whatever this controller
    // shows can reach it.
    _advertising_service->add_listener(this);
    // The loop awaited here has no exit, so a statement placed after it would not run.
    co_await advertisements_handle_loading();
}

engine::Routine<> AdvertisementsController::advertisements_handle_loading() {
    _ads_loading._is_all_loaded = false;
    // Starts the count at 2, matching entries that all begin as not loading.
    _ads_loading._not_loaded_types_amount = static_cast<int32_t>(ads_types_amount);
    while (true) {
        // With everything loaded the check slows from every second to every ten by default, so a
        // placement used just after a check may wait about ten seconds for its new request.
        if (_ads_loading._is_all_loaded) {
            co_await engine::wait_seconds(_wait_to_check_for_loading_interval_in_seconds);
            continue;
        }
        advertisements_loading_pass();
        co_await engine::wait_seconds(_wait_for_loading_interval_in_seconds);
    }
}

void AdvertisementsController::advertisements_loading_pass() {
    for (AdsLoadingStateForType& entry : _ads_loading._ads_state) {
        switch (entry._state) {
            case AdsLoadingState::loaded: break;
            case AdsLoadingState::loading: {
                // Readiness is found by asking at each pass, since the listener's ready call does
                // nothing.
                const AdvertisementPlacementState state = _advertising_service->get_placement_state(entry._ad_type);
                if (state == AdvertisementPlacementState::ready) {
                    engine::log::warning(
                        engine::format_text("advertisements_handle_loading Loaded: \"{0}\", GetPlacementState: {1}.",
                                            entry._ad_type, advertisement_placement_state_name(state)));
                    entry._state = AdsLoadingState::loaded;
                    // With two placements the count goes 2, 1, 0, and only the step to 0 sets the
                    // flag.
                    if (--_ads_loading._not_loaded_types_amount < 1) _ads_loading._is_all_loaded = true;
                } else if (now_ns() - entry._loading_start > seconds_to_ns(_wait_for_loading_timeout_in_seconds)) {
                    // The new request restarts the clock, so a placement that does not become
                    // ready is asked for again only after another full timeout, 90 seconds by
                    // default.
                    advertisement_request(entry);
                }
                break;
            }
            case AdsLoadingState::not_loading: advertisement_request(entry); break;
        }
    }
}

void AdvertisementsController::advertisement_request(AdsLoadingStateForType& entry) {
    // Set so that the next pass polls this entry instead of requesting it a second time.
    entry._state = AdsLoadingState::loading;
    entry._loading_start = now_ns();
    _advertising_service->load(entry._ad_type);
}

void AdvertisementsController::advertisements_check_necessity_before_hint(uint32_t level_id,
                                                                          ADSLoadingProspect& prospect) const {
    // With the default limit of 2, ids 0 to 2 are free and 3 is the first to need an
    // advertisement. Both sides are widened because a limit of -1 compared as unsigned would
    // become 4294967295 and exempt every level. An exemption leaves the ability as the caller set
    // it.
    if (static_cast<int64_t>(level_id) <= static_cast<int64_t>(_ads_before_hint_maximum_level_id_free)) {
        prospect._loading_necessity = ADSLoadingNecessity::exemption;
        return;
    }
    prospect._loading_necessity = ADSLoadingNecessity::required;
    prospect._loading_ability = is_any_ad_loaded() ? ADSLoadingAbility::able : ADSLoadingAbility::unable;
}

bool AdvertisementsController::is_any_ad_loaded() const {
    // Of two placements, a count of 2 means none is loaded; 1 or 0 means at least one is. A
    // placement being shown still counts as loaded until its finish arrives.
    return _ads_loading._not_loaded_types_amount < static_cast<int32_t>(ads_types_amount);
}

void AdvertisementsController::advertisements_show_pre_loaded_ad() {
    if (_is_waiting_in_timeout) return;
    start_routine(advertisements_show_after_timeout());
}

// The commercial-break window opens at once; the advertisement (or the count-down) follows after
// the wait, and never in the same frame.
engine::Routine<> AdvertisementsController::advertisements_show_after_timeout() {
    _is_waiting_in_timeout = true;
    external_status(ADSPlayingStatus::before);
    const int64_t deadline = now_ns() + seconds_to_ns(_advertisements_before_show_timeout_in_seconds);
    do {
        co_await engine::next_frame();
    } while (now_ns() < deadline);
    advertisement_show_chosen();
    // Cleared only after the choice, so a callback run during it cannot start another episode from
    // inside this one.
    _is_waiting_in_timeout = false;
}

// "video_can_skip" first. A placement recorded as loaded that the service no longer has ready is
// loaded again, and the other one tried, before the count-down stands in for both.
void AdvertisementsController::advertisement_show_chosen() {
    if (!_is_supported || !is_any_ad_loaded()) {
        advertisement_count_down_start();
        return;
    }
    for (AdsLoadingStateForType& entry : _ads_loading._ads_state) {
        if (entry._state != AdsLoadingState::loaded) continue;
        // Asked afresh because the loading pass does not look at loaded entries again, so the
        // recorded state may be out of date.
        if (_advertising_service->get_placement_state(entry._ad_type) != AdvertisementPlacementState::ready) {
            advertisement_mark_not_loaded(entry);
            continue;
        }
        // Marked before show is called; a finish reported from within that call would otherwise be
        // ignored as not showing.
        entry._is_showing = true;
        entry._showing_start = now_ns();
        // Also ahead of show, so that the input blocker is up and the started callback comes
        // before any ended one.
        advertisement_started();
        _advertising_service->show(entry._ad_type);
        return;
    }
    advertisement_count_down_start();
}

// The loading routine requests it again at its next pass.
void AdvertisementsController::advertisement_mark_not_loaded(AdsLoadingStateForType& entry) {
    // The entry must be a loaded one, as it is for both callers: the count goes up by one each
    // time, and a second call for the same entry would push it past the true number.
    entry._state = AdsLoadingState::not_loading;
    entry._is_showing = false;
    _ads_loading._is_all_loaded = false;
    ++_ads_loading._not_loaded_types_amount;
}

// Only a finish for a placement this controller showed counts: an unknown placement or a second
// finish of one show would otherwise end an episode twice and leave the count of loaded
// placements wrong for good.
void AdvertisementsController::on_advertisement_finish(const std::string& placement_id, AdvertisementShowResult result) {
    const auto found = map_ad_type_to_ad_index.find(placement_id);
    if (found == map_ad_type_to_ad_index.end()) {
        engine::log::warning(engine::format_text(
            "advertisements_on_finish, unknown placement: \"{0}\", result: {1}, ignored.", placement_id,
            advertisement_show_result_name(result)));
        return;
    }
    AdsLoadingStateForType& entry = _ads_loading._ads_state[found->second];
    if (!entry._is_showing) {
        engine::log::warning(engine::format_text(
            "advertisements_on_finish, placement: \"{0}\" is not showing, result: {1}, ignored.", placement_id,
            advertisement_show_result_name(result)));
        return;
    }
    // Done before the callbacks below, so an episode they start does not find the used placement
    // still recorded as loaded.
    advertisement_mark_not_loaded(entry);
    // A skipped advertisement earns the reward like a watched one.
    if (result == AdvertisementShowResult::failed)
        advertisement_count_down_start();
    else
        advertisement_ended();
}

void AdvertisementsController::advertisement_count_down_start() {
    // The episode stays open here; advertisement_end_now closes it when the count-down runs out.
    // If nothing was shown, advertisement_started has not run, so the ended callback can come
    // without a started one.
    if (callback_before_ads_count_down_to_exit_start_now) callback_before_ads_count_down_to_exit_start_now();
}

void AdvertisementsController::advertisement_started() {
    if (callback_set_active_raycast_blocker_for_ads) callback_set_active_raycast_blocker_for_ads(true);
    if (_callback_advertisement_started) _callback_advertisement_started();
}

void AdvertisementsController::advertisement_ended() {
    // The blocker goes first, so the status and ended callbacks run with input already released.
    // After a plain count-down this call may switch off a blocker that was not switched on here.
    if (callback_set_active_raycast_blocker_for_ads) callback_set_active_raycast_blocker_for_ads(false);
    external_status(ADSPlayingStatus::after);
    if (_callback_advertisement_ended) _callback_advertisement_ended();
}

// The record the window manager moves by: an episode is always a required one that could play.
void AdvertisementsController::external_status(ADSPlayingStatus playing_status) {
    if (!_advertisement_external_callback) return;
    ADSLoadingStatus status;
    status._loading_prospect = {ADSLoadingNecessity::required, ADSLoadingAbility::able};
    status._playing_status = playing_status;
    _advertisement_external_callback(status);
}

// Without a default label a compiler can warn when a new enumerator has no name; the return after
// the switch covers values outside the enumeration, such as a cast integer.
const char* reward_type_after_ads_name(AdvertisementsController::RewardTypeAfterADS value) {
    switch (value) {
        case AdvertisementsController::RewardTypeAfterADS::play_level: return "play_level";
        case AdvertisementsController::RewardTypeAfterADS::get_hint: return "get_hint";
    }
    return "unknown";
}

const char* advertisement_placement_state_name(AdvertisementPlacementState state) {
    switch (state) {
        case AdvertisementPlacementState::ready: return "Ready";
        case AdvertisementPlacementState::not_available: return "NotAvailable";
        case AdvertisementPlacementState::disabled: return "Disabled";
        case AdvertisementPlacementState::waiting: return "Waiting";
        case AdvertisementPlacementState::no_fill: return "NoFill";
    }
    return "Unknown";
}

const char* advertisement_show_result_name(AdvertisementShowResult result) {
    switch (result) {
        case AdvertisementShowResult::failed: return "Failed";
        case AdvertisementShowResult::skipped: return "Skipped";
        case AdvertisementShowResult::finished: return "Finished";
    }
    return "Unknown";
}
