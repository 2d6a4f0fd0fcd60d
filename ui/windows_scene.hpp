#pragma once
// The game's interface canvas: one object per window (inactive until the window manager opens it),
// the main menu, level list, in-game and commercial-break windows laid out for a portrait phone, the
// celebration's big message, and the input blocker shown during an advertisement. The window
// components are created here, wired to each other and entered in the registry.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class UIRegistry;
class AnimationHub;
class UIController;
class UIControllerGame;
class UIControllerBeforeAds;
class UIControlMain;
class UIControlAchievements;

struct WindowsScene {
    engine::SceneObject* canvas = nullptr;
    UIController* ui_controller = nullptr;
    UIControllerGame* ui_controller_game = nullptr;
    UIControllerBeforeAds* ui_controller_before_ads = nullptr;
    UIControlMain* ui_control_main = nullptr;
    UIControlAchievements* ui_control_achievements = nullptr;
};

// Builds the canvas as a new root of the scene (before the scene starts). The hub gets the big
// message; the registry gets the window components.
WindowsScene build_windows_scene(engine::Scene& scene, UIRegistry& components, AnimationHub& animation_hub);

// The parts of build_windows_scene, for windows built on their own (tests).
void build_game_window(engine::SceneObject& window, UIControllerGame& game, UIRegistry& components);
void build_before_ads_window(engine::SceneObject& window, UIControllerBeforeAds& before_ads);
void build_big_message(engine::SceneObject& canvas, AnimationHub& animation_hub);
