#pragma once
// Analytics events: what the player does (levels started and ended, windows opened, settings
// changed, hints asked for, restarts), each sent under the same name with the same parameters in
// the same order to both analytics clients, the custom-event client first. Whatever a client does
// with an event, the game goes on.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "save/game_mode.hpp"
#include "services/analytics_clients.hpp"
#include "services/current_level_data.hpp"
#include "services/ui_window_name.hpp"

class ServicesRegistry;

class AnalyticsManager : public engine::Component {
public:
    // The code sent with "configuration" (settings window).
    enum class EventConfiguration : uint32_t {
        MusicToggle = 0,
        MusicVolumeChanged = 1,
        MusicPlayNext = 2,
        EffectsToggle = 3,
        EffectsVolumeChanged = 4,
        RemindersChanged = 5,
        ContactUs = 6,
        RateUs = 7,
    };
    // The code sent with "hint".
    enum class EventHint : int32_t { HintPressed = 0, HintYes = 1, HintNo = 2 };

    ServicesRegistry* _components = nullptr;
    // Set by the scene; an absent client gets nothing.
    std::shared_ptr<CustomEventClient> _custom_event_client;
    std::shared_ptr<AppAnalyticsClient> _app_analytics_client;
    // The running level's figures, for "hint" and "restart" (the level flow's snapshot).
    std::function<CurrentLevelData()> callback_get_current_level_data;

    void event_level_start(GameMode game_mode, int level_id);
    void event_level_end(GameMode game_mode, int level_id, bool is_successful, float time_played_seconds,
                         uint32_t touches, uint32_t hints);
    void event_window_opened(UIWindowName window);
    void event_configuration(EventConfiguration code, int32_t arg);
    void event_hint(EventHint code);
    void event_restart();

private:
    // One parameter as both clients get it.
    struct Parameter {
        const char* name;
        CustomEventValue value;
    };
    void send(const std::string& name, std::initializer_list<Parameter> parameters);
    CurrentLevelData current_level_data() const;
};
