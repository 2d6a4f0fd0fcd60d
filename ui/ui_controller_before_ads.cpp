/*
 * Counts down on screen in the commercial-break window and then reports the advertisement as
 * ended. Starting fixes an end time and launches a routine; each poll of that routine either
 * rewrites the text or finishes. The active flag ties the two together: it refuses a second start
 * while one runs, and clearing it ends the routine's loop.
 */
#include "ui/ui_controller_before_ads.hpp"

#include <cmath>
#include <string>

#include "engine/clock.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "ui/ui_registry.hpp"
#include "services/advertisements_controller.hpp"
#include "ui/ui_controller.hpp"

namespace {
constexpr int64_t nanoseconds_per_second = 1'000'000'000;

void set_count_down_text(engine::Text* text, std::string value) {
    if (text) text->set_text(std::move(value));
}
}  // namespace

void UIControllerBeforeAds::before_ads_count_down_to_exit_start_now() {
    if (_before_ads_count_down_is_active) return;
    _before_ads_count_down_start = engine::clock().monotonic_ns();
    _before_ads_count_down_over =
        _before_ads_count_down_start + _before_ads_count_down_length_in_seconds * nanoseconds_per_second;
    set_count_down_text(_before_ads_count_down_text, std::to_string(_before_ads_count_down_length_in_seconds));
    if (_before_ads_count_down_object) _before_ads_count_down_object->set_active(true);
    // Must be set before the routine starts, because its loop runs only while this is true.
    _before_ads_count_down_is_active = true;
    start_routine(before_ads_handle_count_down());
}

double UIControllerBeforeAds::before_ads_count_down_remaining_seconds_to_over() const {
    return static_cast<double>(_before_ads_count_down_over - engine::clock().monotonic_ns()) /
           static_cast<double>(nanoseconds_per_second);
}

void UIControllerBeforeAds::before_ads_count_down_update() {
    if (!_before_ads_count_down_is_active) return;
    const double remaining = before_ads_count_down_remaining_seconds_to_over();
    if (remaining > 0.0) {
        // Rounded up: 4.2 seconds left shows 5, and 0 is not shown while time remains.
        set_count_down_text(_before_ads_count_down_text, std::to_string(static_cast<int64_t>(std::ceil(remaining))));
        return;
    }
    // Cleared first, so further updates return at once and one count-down ends the episode once.
    _before_ads_count_down_is_active = false;
    if (_before_ads_count_down_object) _before_ads_count_down_object->set_active(false);
    _components->_advertisements_controller->advertisement_end_now();
}

engine::Routine<> UIControllerBeforeAds::before_ads_handle_count_down() {
    while (_before_ads_count_down_is_active) {
        // While this flag is false the polls do nothing, but the end time stays fixed, so a
        // count-down that ran out meanwhile finishes at the first poll after it turns true.
        if (_before_ads_is_open) before_ads_count_down_update();
        co_await engine::wait_seconds(_before_ads_update_interval_in_seconds);
    }
}

void UIControllerBeforeAds::window_before_ads_set_active(bool is_active) {
    if (is_active)
        _components->_ui_controller->window_open(UIWindowName::before_ads);
    else
        _components->_ui_controller->window_close(UIWindowName::before_ads);
}
