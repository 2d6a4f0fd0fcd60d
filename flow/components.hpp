#pragma once
// The registry through which the components reach each other. It owns nothing: every referenced
// component lives in the scene, and the scene fills these references when it is built.
#include "board/board_links.hpp"
#include "engine/component.hpp"

namespace engine {
class Camera;
}
class GameplayManager;
class MusicController;
class AudioEffects;
class UIController;
class PersistentDataController;
class LevelsManager;
class AnimationHub;
class Shuffler;
class ContactUs;
class NotificationsManager;
class AdvertisementsController;
class GoogleGameManager;
class UIControlMain;
class UIControlLevels;
class UIControllerConfigurations;
class UIControllerGame;
class UIControllerBeforeAds;
class AnalyticsManager;
class TilesAppearance;
class GameBackgroundAnimationController;
class BoardObjectsControl;
class UIControllerHelp;

class Components : public engine::Component, public BoardRegistry {
public:
    GameplayManager* _gameplay_manager = nullptr;
    engine::Camera* _main_camera = nullptr;
    MusicController* _music_controller = nullptr;
    AudioEffects* _audio_effects = nullptr;
    UIController* _ui_controller = nullptr;
    PersistentDataController* _persistent_data_controller = nullptr;
    LevelsManager* _levels_manager = nullptr;
    AnimationHub* _animation_hub = nullptr;
    Shuffler* _shuffler = nullptr;
    ContactUs* _contact_us = nullptr;
    NotificationsManager* _notifications_manager = nullptr;
    AdvertisementsController* _advertisements_controller = nullptr;
    GoogleGameManager* _google_game_manager = nullptr;
    UIControlMain* _ui_control_main = nullptr;
    UIControlLevels* _ui_control_levels = nullptr;
    UIControllerConfigurations* _ui_controller_configurations = nullptr;
    UIControllerGame* _ui_controller_game = nullptr;
    UIControllerBeforeAds* _ui_controller_before_ads = nullptr;
    AnalyticsManager* _analytics_manager = nullptr;
    TilesAppearance* _tiles_appearance = nullptr;
    GameBackgroundAnimationController* _game_background_animation_controller = nullptr;
    BoardObjectsControl* _board_objects_control = nullptr;
    UIControllerHelp* _ui_controller_help = nullptr;

    // What the board reaches through the registry: the tile looks and the level's move counter.
    TileLooks* board_tile_looks() const override;
    LevelMoveCounter* board_move_counter() const override;
};
