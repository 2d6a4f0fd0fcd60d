#pragma once
// The window manager. Until the windows are built there is no window to open or close: every
// request here changes nothing on screen, and the game controls are never locked.
#include "services/advertisements_controller.hpp"
#include "engine/component.hpp"

class Components;

class UIController : public engine::Component {
public:
    Components* _components = nullptr;
    // Set by the in-game hint button, cleared when the hint ends.
    bool _is_in_hint_now = false;

    void init();
    void game_background_update();
    void game_interface_user_control_lock(bool is_lock);
    void hint_done();
    void game_ended_after_last_level();
    void level_failed();
    void callback_from_callback_level_end_start_next(AdvertisementsController::ADSLoadingStatus status);
};
