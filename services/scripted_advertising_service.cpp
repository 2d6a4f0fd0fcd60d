/*
 * Plays the advertising service from a test's script, recording load and show calls and leaving
 * the timing to the base class. A show of a ready placement uses that placement up, takes the next
 * scripted result and queues its notifications.
 */
#include "services/scripted_advertising_service.hpp"

void ScriptedAdvertisingService::load(const std::string& placement_id) {
    _load_calls.push_back(placement_id);
    LocalAdvertisingService::load(placement_id);
}

std::optional<double> ScriptedAdvertisingService::loading_seconds(const std::string& placement_id) const {
    const auto found = _ready_after_seconds.find(placement_id);
    // No entry differs from an entry of 0.0: the first never becomes ready, the second has no
    // scripted wait.
    if (found == _ready_after_seconds.end()) return std::nullopt;
    return found->second;
}

// A placement that is not ready fails, as the real service answers such a show.
void ScriptedAdvertisingService::show(const std::string& placement_id) {
    _show_calls.push_back(placement_id);
    // Returns before the script is touched, so scripted results are spent only on shows that
    // really start.
    if (get_placement_state(placement_id) != AdvertisementPlacementState::ready) {
        notify_finish_later(0.0, placement_id, AdvertisementShowResult::failed);
        return;
    }
    placement_used(placement_id);
    std::optional<AdvertisementShowResult> result = AdvertisementShowResult::finished;
    if (!_show_results.empty()) {
        // A queued no_answer replaces the default with an empty optional, which is not the same as
        // an empty queue.
        result = _show_results.front();
        _show_results.pop_front();
    }
    notify_later(0.0, [placement_id](AdvertisingListener& listener) { listener.on_advertisement_start(placement_id); });
    // The start notification is already queued, so a show with no answer starts but never
    // finishes.
    if (!result) return;
    notify_finish_later(_finish_after_seconds, placement_id, *result);
}
