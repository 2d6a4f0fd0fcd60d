/*
 * Turns the state of the play-services manager into what the sign-in window shows, and a press of
 * its button into a sign-in or sign-out call. The widgets are written from one place, refresh,
 * which derives a small view from the manager and copies it out, so this window keeps no sign-in
 * state of its own. The builder creates the widgets, hands their pointers to the component and
 * refreshes last.
 */
#include "ui/ui_control_achievements.hpp"

#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "services/google_game_manager.hpp"
#include "ui/layout_helpers.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_registry.hpp"

namespace {

// The texts are string literals, so a view owns nothing and is cheap to rebuild on every frame
// step.
struct SignInView {
    const char* status;
    const char* message;
    const char* button;
    bool is_button_interactable;
    bool is_sign_out = false;
};

// The first matching case wins: an attempt in progress is reported before _is_authenticated is
// looked at, and the last status counts only when the player is neither signing in nor signed in.
SignInView sign_in_view(const GoogleGameManager* google) {
    if (!google) return {"Not available", "The play services cannot be reached.", "Sign in", false};
    if (google->is_signing_in()) return {"Signing in\u2026", "Waiting for the play services.", "Sign in", false};
    if (google->_is_authenticated) {
        // Only what the window knows: whether the first read is still under way. How the cloud
        // requests end is the log's business, not the player's.
        if (!google->is_cloud_copy_handed() && !google->is_cloud_copy_read_failed())
            return {"Signed in", "Reading your cloud copy\u2026", "Sign out", false, true};
        // Also reached when reading the cloud copy failed, so a failed read enables the sign-out
        // button instead of leaving it blocked.
        return {"Signed in", "You are signed in to the play services.", "Sign out", true, true};
    }
    const auto last = google->last_sign_in_status();
    if (last == SignInStatus::Canceled) return {"Sign-in cancelled", "You can sign in at any time.", "Sign in", true};
    // An empty status and Success both fall through to the invitation: a Success left from an
    // earlier sign-in, with _is_authenticated now false, is not a failure.
    if (last && last != SignInStatus::Success)
        return {"Sign-in failed", "The play services could not sign you in. Try again later.", "Sign in", true};
    return {"Not signed in", "Sign in to keep a copy of your progress in the cloud and take it to another device.",
            "Sign in", true};
}

}  // namespace

void UIControlAchievements::button_achievements_sign_in() {
    _components->_ui_controller->buttons_common_start();
    GoogleGameManager* google = _components->_google_game_manager;
    if (!google) return;
    // The manager's state at the moment of the press decides, not the caption on the button.
    if (google->_is_authenticated) google->sign_out();
    else google->sign_in();
    // Shows the new state without waiting for the next frame step.
    refresh();
}

void UIControlAchievements::button_achievements_back() { _components->_ui_controller->button_achievements_back(); }

void UIControlAchievements::refresh() {
    const SignInView view = sign_in_view(_components ? _components->_google_game_manager : nullptr);
    if (_sign_in_status_text) _sign_in_status_text->set_text(view.status);
    if (_sign_in_message_text) _sign_in_message_text->set_text(view.message);
    if (_sign_in_button_text) _sign_in_button_text->set_text(view.button);
    // refresh runs on every frame step, so the setter is called only when the state differs.
    if (_sign_in_button && _sign_in_button->interactable() != view.is_button_interactable)
        _sign_in_button->set_interactable(view.is_button_interactable);
    // Signing in is the invitation; signing out stays plain.
    if (_sign_in_button_image) _sign_in_button_image->set_color(view.is_sign_out ? layout::button_color : layout::accent_color);
}

UIControlAchievements& build_achievements_window(engine::SceneObject& window, UIRegistry& components) {
    UIControlAchievements& achievements = window.add_component<UIControlAchievements>();
    achievements._components = &components;

    layout::label(window, "Title", {60, 100, 960, 160}, "Achievements", 110, engine::Color::white());

    engine::SceneObject& panel = layout::panel(window, "PlayServicesPanel", {60, 420, 960, 760}, layout::bar_color, true).object();
    layout::label(panel, "Caption", {40, 40, 880, 60}, "PLAY SERVICES", 40, layout::caption_color);
    achievements._sign_in_status_text = &layout::label(panel, "Status", {40, 120, 880, 110}, "", 72, engine::Color::white());
    engine::Text& message = layout::label(panel, "Message", {60, 260, 840, 220}, "", 44, layout::caption_color,
                                          layout::font_regular());
    message.set_wrap(true);
    achievements._sign_in_message_text = &message;
    // The caption stays empty here because refresh changes it through a label of its own, laid
    // over the button's full 600 by 160.
    engine::Button& sign_in = layout::button(panel, "SignIn", {180, 540, 600, 160}, "", layout::accent_color,
                                             [&achievements] { achievements.button_achievements_sign_in(); });
    achievements._sign_in_button = &sign_in;
    achievements._sign_in_button_image = sign_in.object().get_component<engine::Image>();
    achievements._sign_in_button_text =
        &layout::label(sign_in.object(), "SignInCaption", {0, 0, 600, 160}, "Sign in", 60, engine::Color::white());

    layout::button(window, "Back", {290, 1600, 500, 160}, "Back", layout::button_color,
                   [&achievements] { achievements.button_achievements_back(); }, 60);
    // Must follow the assignments above: refresh skips a widget whose pointer is still null.
    achievements.refresh();
    return achievements;
}
