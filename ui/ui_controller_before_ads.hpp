#pragma once
// The commercial-break window's count-down: when no advertisement can be shown (or the one shown
// failed) the window counts five seconds down and then ends the advertisement episode as if it had
// been watched, so the waiting request (a hint) goes on. The five seconds are measured on the
// monotonic clock: a change of the wall clock must not keep the player in a window without buttons.
#include <cstdint>

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class UIRegistry;

class UIControllerBeforeAds : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    engine::Text* _before_ads_count_down_text = nullptr;
    engine::SceneObject* _before_ads_count_down_object = nullptr;
    // Monotonic clock readings (nanoseconds).
    int64_t _before_ads_count_down_start = 0;
    int64_t _before_ads_count_down_over = 0;
    static constexpr int _before_ads_count_down_length_in_seconds = 5;
    bool _before_ads_count_down_is_active = false;
    static constexpr double _before_ads_update_interval_in_seconds = 0.3;
    bool _before_ads_is_open = true;

    void before_ads_count_down_to_exit_start_now();
    void window_before_ads_set_active(bool is_active);

private:
    double before_ads_count_down_remaining_seconds_to_over() const;
    void before_ads_count_down_update();
    engine::Routine<> before_ads_handle_count_down();
};
