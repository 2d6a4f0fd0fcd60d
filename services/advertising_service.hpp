#pragma once
// The video-advertising service, as the advertisements controller uses it: initialise with a game
// identifier, load placements, ask whether one is ready, show it, and hear through a listener how
// each shown placement ended. Answers come on the main thread, a frame or more after the request.
#include <string>

// How a shown placement ended.
enum class AdvertisementShowResult { failed = 0, skipped = 1, finished = 2 };

// Where a placement stands in the service; only `ready` means it can be shown.
enum class AdvertisementPlacementState { ready = 0, not_available = 1, disabled = 2, waiting = 3, no_fill = 4 };

// "Ready", "NotAvailable", ...: the state as the log shows it.
const char* advertisement_placement_state_name(AdvertisementPlacementState state);
const char* advertisement_show_result_name(AdvertisementShowResult result);

class AdvertisingListener {
public:
    virtual void on_advertisement_ready(const std::string& placement_id) = 0;
    virtual void on_advertisement_error(const std::string& message) = 0;
    virtual void on_advertisement_start(const std::string& placement_id) = 0;
    // Once per shown placement.
    virtual void on_advertisement_finish(const std::string& placement_id, AdvertisementShowResult result) = 0;

protected:
    ~AdvertisingListener() = default;
};

class AdvertisingService {
public:
    virtual bool is_supported() const = 0;
    virtual bool is_initialized() const = 0;
    virtual void initialize(const std::string& game_id, bool is_test_mode, bool is_per_placement_load) = 0;
    virtual void add_listener(AdvertisingListener* listener) = 0;
    virtual void load(const std::string& placement_id) = 0;
    virtual AdvertisementPlacementState get_placement_state(const std::string& placement_id) const = 0;
    virtual void show(const std::string& placement_id) = 0;

protected:
    ~AdvertisingService() = default;
};
