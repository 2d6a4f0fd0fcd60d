#pragma once
// The part of the component registry that the presentation can see: every component of its own
// layer and below, and the level flow through its interface. The flow's registry fills it.
#include "board/board_links.hpp"

namespace engine {
class Camera;
}
class MusicController;
class AudioEffects;
class PersistentDataController;
class AnimationHub;
class Shuffler;
class NotificationsManager;
class AdvertisementsController;
class GoogleGameManager;
class AnalyticsManager;
class TilesAppearance;
class GameBackgroundAnimationController;
class BoardObjectsControl;
class LevelFlow;

class PresentationRegistry : public BoardRegistry {
public:
    engine::Camera* _main_camera = nullptr;
    MusicController* _music_controller = nullptr;
    AudioEffects* _audio_effects = nullptr;
    PersistentDataController* _persistent_data_controller = nullptr;
    AnimationHub* _animation_hub = nullptr;
    Shuffler* _shuffler = nullptr;
    NotificationsManager* _notifications_manager = nullptr;
    AdvertisementsController* _advertisements_controller = nullptr;
    GoogleGameManager* _google_game_manager = nullptr;
    AnalyticsManager* _analytics_manager = nullptr;
    TilesAppearance* _tiles_appearance = nullptr;
    GameBackgroundAnimationController* _game_background_animation_controller = nullptr;
    BoardObjectsControl* _board_objects_control = nullptr;

    // The level being played; null until the flow's registry is built.
    virtual LevelFlow* level_flow() const = 0;
};
