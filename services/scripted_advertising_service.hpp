#pragma once
// The advertising service of the headless tests: each placement is ready a scripted time after its
// load or never, each show answers with the next scripted result after a scripted delay (or not at
// all), and every request is recorded for the test to read.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/local_advertising_service.hpp"

class ScriptedAdvertisingService : public LocalAdvertisingService {
public:
    // A show that never gets an answer.
    static constexpr std::optional<AdvertisementShowResult> no_answer = std::nullopt;

    // Seconds from load to ready per placement; a placement missing here never fills.
    std::map<std::string, double> _ready_after_seconds;
    // The answers of the coming shows, in order; once used up every show finishes.
    std::deque<std::optional<AdvertisementShowResult>> _show_results;
    double _finish_after_seconds = 0.0;

    void show(const std::string& placement_id) override;

    // The placement stops being ready inside the service (it expired).
    void expire(const std::string& placement_id) { placement_used(placement_id); }
    // A finish notification the service sends on its own, delivered at the next frame.
    void send_finish(const std::string& placement_id, AdvertisementShowResult result) {
        notify_finish_later(0.0, placement_id, result);
    }

    const std::vector<std::string>& load_calls() const { return _load_calls; }
    const std::vector<std::string>& show_calls() const { return _show_calls; }
    void load(const std::string& placement_id) override;

protected:
    std::optional<double> loading_seconds(const std::string& placement_id) const override;

private:
    std::vector<std::string> _load_calls;
    std::vector<std::string> _show_calls;
};
