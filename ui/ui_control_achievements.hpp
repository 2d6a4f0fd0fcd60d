#pragma once
// The achievements window: the play-services sign-in. It shows whether the player is signed in and
// whether the cloud copy is still being read, and its button signs in (or out); the back button returns
// to the window it was opened from.
#include <string>

#include "engine/component.hpp"

namespace engine {
class Text;
class Button;
class Image;
}  // namespace engine
class UIRegistry;

class UIControlAchievements : public engine::Component {
public:
    UIRegistry* _components = nullptr;
    // Set by the scene.
    engine::Text* _sign_in_status_text = nullptr;
    engine::Text* _sign_in_message_text = nullptr;
    engine::Button* _sign_in_button = nullptr;
    engine::Image* _sign_in_button_image = nullptr;
    engine::Text* _sign_in_button_text = nullptr;

    // Signs in, or out when signed in.
    void button_achievements_sign_in();
    void button_achievements_back();

    // The window follows the sign-in while it is open.
    void on_enable() override { refresh(); }
    void on_frame_step() override { refresh(); }
    void refresh();
};

// Builds the window's content in its object (before the scene starts).
UIControlAchievements& build_achievements_window(engine::SceneObject& window, UIRegistry& components);
