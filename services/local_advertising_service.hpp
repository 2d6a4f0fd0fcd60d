#pragma once
// What both stand-ins of the advertising service share: the listeners, placements that become
// ready a while after their load (or never), and notifications that reach the listeners on the main
// thread a frame or more after the request that caused them, never inside it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "services/advertising_service.hpp"

class LocalAdvertisingService : public engine::Component, public AdvertisingService {
public:
    bool _is_supported = true;
    // Initialise calls the service takes before it reports itself initialised.
    int _initialize_calls_needed = 1;

    bool is_supported() const override { return _is_supported; }
    bool is_initialized() const override { return _initialize_calls >= _initialize_calls_needed; }
    void initialize(const std::string& game_id, bool is_test_mode, bool is_per_placement_load) override;
    void add_listener(AdvertisingListener* listener) override;
    void load(const std::string& placement_id) override;
    AdvertisementPlacementState get_placement_state(const std::string& placement_id) const override;

    int initialize_calls() const { return _initialize_calls; }
    bool is_test_mode() const { return _is_test_mode; }

    void on_frame_step() override;

protected:
    // Seconds from a load request to ready; none: the placement never fills.
    virtual std::optional<double> loading_seconds(const std::string& placement_id) const = 0;
    // A shown placement is used up: it must be loaded again before the next show.
    void placement_used(const std::string& placement_id);
    void set_placement_state(const std::string& placement_id, AdvertisementPlacementState state);
    // Delivered at the first frame step after `delay_seconds` have passed (at the earliest the next frame).
    void notify_later(double delay_seconds, std::function<void(AdvertisingListener&)> notification);
    void notify_finish_later(double delay_seconds, const std::string& placement_id, AdvertisementShowResult result);

private:
    struct Placement {
        AdvertisementPlacementState state = AdvertisementPlacementState::not_available;
        int64_t ready_at_ns = 0;  // while waiting with a fill to come
        bool fills = false;
    };
    struct Notification {
        int64_t due_ns = 0;
        uint64_t after_frame = 0;
        std::function<void(AdvertisingListener&)> deliver;
    };

    std::map<std::string, Placement> _placements;
    std::vector<AdvertisingListener*> _listeners;
    std::vector<Notification> _notifications;
    int _initialize_calls = 0;
    bool _is_test_mode = false;
};
