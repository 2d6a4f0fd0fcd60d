/*
 * Plays the part of an advertising service on a timer, without showing anything itself. A load
 * gives a placement a time at which it turns ready, and the frame step turns due placements ready
 * and queues the news for the listeners. Messages wait in one queue for both their delay and a
 * later frame, so a listener is not called from inside its own request. The derived class decides
 * how long a load takes, or that it never fills, and reports its shows through the same queue.
 */
#include "services/local_advertising_service.hpp"

#include <algorithm>

#include "engine/clock.hpp"

namespace {
int64_t now_ns() { return engine::clock().monotonic_ns(); }
}  // namespace

void LocalAdvertisingService::initialize(const std::string&, bool is_test_mode, bool) {
    ++_initialize_calls;
    _is_test_mode = is_test_mode;
}

// Null and repeated listeners are ignored, so one registered twice still hears each message once.
// The pointer is kept without ownership.
void LocalAdvertisingService::add_listener(AdvertisingListener* listener) {
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void LocalAdvertisingService::load(const std::string& placement_id) {
    Placement& placement = _placements[placement_id];
    // A ready placement stays as it is and no second ready message follows. A waiting one is not
    // stopped here: loading it again starts its time afresh.
    if (placement.state == AdvertisementPlacementState::ready) return;
    const std::optional<double> seconds = loading_seconds(placement_id);
    placement.state = AdvertisementPlacementState::waiting;
    // Without a value the placement stays in waiting, because on_frame_step passes over those with
    // fills false. With 1.5 seconds it turns ready 1,500,000,000 ns from now.
    placement.fills = seconds.has_value();
    placement.ready_at_ns = now_ns() + static_cast<int64_t>(seconds.value_or(0.0) * 1e9);
}

AdvertisementPlacementState LocalAdvertisingService::get_placement_state(const std::string& placement_id) const {
    // Looks up without inserting, so asking about an unknown placement adds no entry and answers
    // not_available.
    const auto found = _placements.find(placement_id);
    return found == _placements.end() ? AdvertisementPlacementState::not_available : found->second.state;
}

void LocalAdvertisingService::placement_used(const std::string& placement_id) {
    set_placement_state(placement_id, AdvertisementPlacementState::not_available);
}

void LocalAdvertisingService::set_placement_state(const std::string& placement_id, AdvertisementPlacementState state) {
    Placement& placement = _placements[placement_id];
    placement.state = state;
    // Cancels a load still under way; otherwise a placement set to waiting here could turn ready
    // at the old time.
    placement.fills = false;
}

void LocalAdvertisingService::notify_later(double delay_seconds,
                                           std::function<void(AdvertisingListener&)> notification) {
    _notifications.push_back(Notification{now_ns() + static_cast<int64_t>(delay_seconds * 1e9),
                                          engine::clock().frame_count(), std::move(notification)});
}

void LocalAdvertisingService::notify_finish_later(double delay_seconds, const std::string& placement_id,
                                                  AdvertisementShowResult result) {
    notify_later(delay_seconds, [placement_id, result](AdvertisingListener& listener) {
        listener.on_advertisement_finish(placement_id, result);
    });
}

// Placements come before the queue, but a ready message queued in this step carries the current
// frame number and so goes out at the next frame at the earliest.
void LocalAdvertisingService::on_frame_step() {
    const int64_t now = now_ns();
    for (auto& [placement_id, placement] : _placements) {
        if (placement.state != AdvertisementPlacementState::waiting || !placement.fills || now < placement.ready_at_ns)
            continue;
        placement.state = AdvertisementPlacementState::ready;
        placement.fills = false;
        notify_later(0.0, [id = placement_id](AdvertisingListener& listener) { listener.on_advertisement_ready(id); });
    }
    // Taken out first: a listener may ask for more (a new load or show) while it is told.
    std::vector<Notification> due;
    const uint64_t frame = engine::clock().frame_count();
    // Messages that must wait move to the front and due ones to the back, both in the order they
    // were queued. One queued in frame 10 with no delay is kept in frame 10 and delivered in frame
    // 11.
    auto split = std::stable_partition(_notifications.begin(), _notifications.end(), [&](const Notification& n) {
        return !(n.after_frame < frame && n.due_ns <= now);
    });
    std::move(split, _notifications.end(), std::back_inserter(due));
    _notifications.erase(split, _notifications.end());
    // A copy, because a listener may add another while being told, which could invalidate the loop
    // over the member; the newcomer hears from the next step on.
    const std::vector<AdvertisingListener*> listeners = _listeners;
    for (Notification& notification : due)
        for (AdvertisingListener* listener : listeners) notification.deliver(*listener);
}
