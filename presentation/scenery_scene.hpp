#pragma once
// The scenery's part of the scene: the particle effects on the board's messages (their templates
// and table), the scene's light, the background compositions and their holder, the picture choice's
// content, the demonstration hand's picture and the two speech bubbles. Built before the scene
// starts; the given components get their references.
namespace engine {
class Scene;
class SceneObject;
class Image;
}  // namespace engine
class AnimationHub;
class BoardObjectsControl;
class GameBackgroundAnimationController;
class LightControl;
class Shuffler;
class TextBubbleController;
class TextBubbleCustomController;
class VFX;

struct SceneryInputs {
    BoardObjectsControl* board_objects_control = nullptr;
    GameBackgroundAnimationController* backgrounds = nullptr;
    Shuffler* shuffler = nullptr;
    AnimationHub* animation_hub = nullptr;
    engine::SceneObject* hand_picture = nullptr;  // the demonstration hand's object
    engine::Image* commercial_background = nullptr;
    engine::Image* commercial_character = nullptr;
};

struct SceneryParts {
    VFX* vfx = nullptr;
    LightControl* light_control = nullptr;
    TextBubbleController* text_bubble = nullptr;
    TextBubbleCustomController* text_bubble_custom = nullptr;
};

SceneryParts build_scenery_scene(engine::Scene& scene, const SceneryInputs& inputs);

// The hand picture, its fingertip on the object's position.
void dress_hand(engine::SceneObject& hand_picture);
