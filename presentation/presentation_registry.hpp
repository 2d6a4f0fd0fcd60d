#pragma once
// The part of the component registry that the presentation can see: every component of its own
// layer and below, and the level flow through its interface. The flow's registry fills it.
#include "board/board_links.hpp"
#include "services/services_registry.hpp"

namespace engine {
class Camera;
}
class MusicController;
class AudioEffects;
class AnimationHub;
class Shuffler;
class TilesAppearance;
class GameBackgroundAnimationController;
class BoardObjectsControl;
class LevelFlow;

class PresentationRegistry : public BoardRegistry, public ServicesRegistry {
public:
    engine::Camera* _main_camera = nullptr;
    MusicController* _music_controller = nullptr;
    AudioEffects* _audio_effects = nullptr;
    AnimationHub* _animation_hub = nullptr;
    Shuffler* _shuffler = nullptr;
    TilesAppearance* _tiles_appearance = nullptr;
    GameBackgroundAnimationController* _game_background_animation_controller = nullptr;
    BoardObjectsControl* _board_objects_control = nullptr;

    // The level being played; null until the flow's registry is built.
    virtual LevelFlow* level_flow() const = 0;
};
