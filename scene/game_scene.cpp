/*
 * Builds the game as one tree of scene objects and wires its components together. The constructor
 * works in dependency order: camera, Components registry, managers, level flow, services, with
 * later steps reading pointers that earlier ones left in the registry. Components are linked by
 * plain pointers assigned once the target exists, so moving a step forward would copy or
 * dereference a pointer that is not set yet. The level packs are read alongside and handed over
 * when the LevelsManager that receives them is in place. start() then sets the finished scene
 * running.
 */
#include "scene/game_scene.hpp"

#include "board/board_objects_control.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/folders.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/hand_mover.hpp"
#include "flow/level_pack_file.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/audio_scene.hpp"
#include "presentation/board_scene.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/music_controller.hpp"
#include "presentation/scenery_scene.hpp"
#include "presentation/shuffler.hpp"
#include "presentation/tiles_appearance.hpp"
#include "save/persistent_data_controller.hpp"
#include "services/advertisements_controller.hpp"
#include "services/advertisements_settings.hpp"
#include "services/desktop_advertising_service.hpp"
#include "services/analytics_manager.hpp"
#include "services/curl_asset_loader.hpp"
#include "services/google_game_manager.hpp"
#include "services/file_notification_service.hpp"
#include "services/notifications_manager.hpp"
#include "ui/contact_us.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_before_ads.hpp"
#include "ui/ui_controller_configurations.hpp"
#include "ui/ui_controller_game.hpp"
#include "ui/ui_controller_help.hpp"
#include "ui/windows_scene.hpp"

namespace {

// One object per component, under a parent that groups them as the scene tree shows them.
template <typename T>
T& add(engine::Scene& scene, engine::SceneObject& parent, const char* name) {
    // The scene creates the object and the caller gets a reference to its component; the build
    // steps below store that address in the registry, so a component has to stay where it is for
    // as long as the registry is used.
    return scene.create_object(name, &parent).add_component<T>();
}

// The advertisements run over the desktop stand-in of the video service, with the settings of the
// content file, and reach the window manager's blocker and count-down through callbacks.
void connect_advertisements(engine::Scene& scene, Components& c) {
    const AdvertisementsSettings settings =
        advertisements_settings_load(engine::assets::path("services/advertisements.json"));
    AdvertisementsController& ads = *c._advertisements_controller;
    ads._advertisements_game_id_google = settings.game_id_google;
    ads._advertisements_game_id_apple = settings.game_id_apple;
    ads._advertisements_is_test_mode = settings.test_mode;

    // The controller keeps the service's address, not a copy, so the fields set below also count
    // for the service it later calls.
    DesktopAdvertisingService& service = build_desktop_advertising_service(scene);
    service._loading_seconds = settings.simulated_loading_seconds;
    service._playing_seconds = settings.simulated_playing_seconds;
    // Taken from the controller's own constant, so the placement the service treats as skippable
    // is the very one the controller names.
    service._skippable_placement = AdvertisementsController::_advertisements_video_can_skip;
    ads._advertising_service = &service;

    // Both pointers are read from the registry here and captured by value. They must be set before
    // this call, and replacing either in the registry later would not reach the callbacks.
    UIController* ui = c._ui_controller;
    UIControllerBeforeAds* before_ads = c._ui_controller_before_ads;
    ads.callback_set_active_raycast_blocker_for_ads = [ui](bool is_active) {
        ui->set_active_raycast_blocker_for_ads(is_active);
    };
    ads.callback_before_ads_count_down_to_exit_start_now = [before_ads] {
        before_ads->before_ads_count_down_to_exit_start_now();
    };
}

}  // namespace

// The pack reading is started first so that it overlaps the building. The build steps share _scene
// and _components and take no other arguments, so _components has to be assigned before the first
// of them runs.
GameScene::GameScene(engine::Scene& scene, const GameSceneOptions& options) : _scene(scene) {
    // The packs are read and checked on the loading workers while the scene is built.
    flow::LevelCatalogueReading level_packs(engine::assets::path("levels"));
    engine::SceneObject& camera_object = scene.create_object("Main Camera");
    camera_object.transform().set_position({0.0f, 0.0f, -10.0f});
    engine::Camera& camera = camera_object.add_component<engine::Camera>();
    camera.set_orthographic_size(12.0f);
    scene.set_main_camera(&camera);

    engine::SceneObject& game = scene.create_object("Game");
    _components = &game.add_component<Components>();
    // build_managers dereferences this camera for the board, and build_level_flow passes it on to
    // the levels.
    _components->_main_camera = &camera;
    build_managers();
    build_level_flow();
    _services = build_services_scene(scene, *_components, options.cloud_folder);
    // Has to follow build_level_flow, which creates the LevelsManager that load_level_packs writes
    // into.
    load_level_packs(level_packs.finish());
    // The clips decode on the loading workers from here on: the start-up and the first frame wait
    // for none of them.
    _clip_loader.start();
}

// Stops the song store's transfers and its thread before the cache folder may go.
GameScene::~GameScene() {
    // The loader was installed through a free function and is not a member, so it would stay
    // installed after this scene if it were not taken out here.
    set_remote_asset_loader(nullptr);
    _clip_loader.stop();
}

// Creates the managers in an order set by what the helper scenes need: the audio scene needs the
// effects and music components, the board needs the camera, the windows need the animation hub,
// and the scenery needs results of both board and windows. Links that need several finished parts
// are made at the end.
void GameScene::build_managers() {
    engine::Scene& scene = _scene;
    Components& c = *_components;
    engine::SceneObject& presentation = scene.create_object("Presentation");
    c._audio_effects = &add<AudioEffects>(scene, presentation, "AudioEffects");
    c._music_controller = &add<MusicController>(scene, presentation, "MusicController");
    c._animation_hub = &add<AnimationHub>(scene, presentation, "AnimationHub");
    c._shuffler = &add<Shuffler>(scene, presentation, "Shuffler");
    c._tiles_appearance = &add<TilesAppearance>(scene, presentation, "TilesAppearance");
    build_tile_looks(*c._tiles_appearance);
    c._game_background_animation_controller =
        &add<GameBackgroundAnimationController>(scene, presentation, "GameBackgroundAnimationController");
    // The clip loader is only handed over at this point; the constructor starts it after
    // everything else is built.
    build_audio_scene(scene, *c._audio_effects, *c._music_controller, engine::assets::folder(), _clip_loader);
    c._audio_effects->_shuffler = c._shuffler;
    // The downloadable songs come from the song store its settings file names.
    set_remote_asset_loader(song_store_loader(engine::assets::path("music/song_store.json")));

    engine::SceneObject& windows = scene.create_object("Windows");
    c._ui_controller_configurations = &add<UIControllerConfigurations>(scene, windows, "UIControllerConfigurations");
    c._ui_controller_help = &add<UIControllerHelp>(scene, windows, "UIControllerHelp");
    c._contact_us = &add<ContactUs>(scene, windows, "ContactUs");

    engine::SceneObject& services = scene.create_object("Services");
    c._advertisements_controller = &add<AdvertisementsController>(scene, services, "AdvertisementsController");
    c._analytics_manager = &add<AnalyticsManager>(scene, services, "AnalyticsManager");
    c._notifications_manager = &add<NotificationsManager>(scene, services, "NotificationsManager");
    // Its application names come with the services' settings (services_scene).
    // The desktop records the reminders in the data folder; it does not show them.
    c._notifications_manager->_notification_service =
        std::make_shared<FileNotificationService>(engine::folders::data_folder() / "reminders.json");
    c._google_game_manager = &add<GoogleGameManager>(scene, services, "GoogleGameManager");

    c._persistent_data_controller = &add<PersistentDataController>(scene, services, "PersistentDataController");
    // The registry passed here is still partly filled: _levels_manager and _gameplay_manager are
    // set later, in build_level_flow. The board may keep the pointer but cannot rely on those two
    // fields while it is being built.
    c._board_objects_control = build_board_scene(scene, *c._main_camera, &c).board_objects_control;
    // The interface canvas: the windows, the celebration's message and the advertisement blocker.
    const WindowsScene windows_built = build_windows_scene(scene, c, *c._animation_hub);
    SceneryInputs scenery;
    scenery.board_objects_control = c._board_objects_control;
    scenery.backgrounds = c._game_background_animation_controller;
    scenery.shuffler = c._shuffler;
    scenery.animation_hub = c._animation_hub;
    scenery.commercial_background = windows_built.commercial_background;
    scenery.commercial_character = windows_built.commercial_character;
    build_scenery_scene(scene, scenery);
    c._animation_hub->_audio_effects = c._audio_effects;
    // Unlike the advertisement callbacks, this one looks up _ui_controller at each call. The
    // capture refers to the registry component itself, not to a local, so it stays valid after
    // this function returns, as long as the registry lives.
    c._tiles_appearance->_callback_buttons_common_start = [&c] { c._ui_controller->buttons_common_start(); };
    c._animation_hub->_shuffler = c._shuffler;
    connect_advertisements(scene, c);

    // Every manager that keeps the registry gets it.
    c._animation_hub->_components = &c;
    // These pointers are assigned after add_component has returned, so none of these components
    // can use the registry in its constructor.
    c._shuffler->_components = &c;
    c._tiles_appearance->_components = &c;
    c._game_background_animation_controller->_components = &c;
    c._ui_controller_configurations->_components = &c;
    c._ui_controller_help->_components = &c;
    c._contact_us->_components = &c;
    c._advertisements_controller->_components = &c;
    c._analytics_manager->_components = &c;
    c._google_game_manager->_components = &c;
}

// Copies pointers out of the registry into the LevelsManager, so it must run after build_managers;
// a field filled in later would not reach the copies.
void GameScene::build_level_flow() {
    engine::Scene& scene = _scene;
    Components& c = *_components;
    engine::SceneObject& flow = scene.create_object("Flow");

    engine::SceneObject& hand_object = scene.create_object("HandMover", &flow);
    HandMover& hand = hand_object.add_component<HandMover>();
    engine::SceneObject& hand_picture = scene.create_object("Hand", &hand_object);
    // Only the picture is switched off. The HandMover sits on the parent object, which stays
    // active.
    hand_picture.set_active(false);
    dress_hand(hand_picture);
    hand._hand = &hand_picture;

    engine::SceneObject& effects = scene.create_object("Effects", &flow);

    LevelsManager& levels = add<LevelsManager>(scene, flow, "LevelsManager");
    levels._components = &c;
    levels._main_camera = c._main_camera;
    levels._level_parent_transform = &c._board_objects_control->object().transform();
    levels._google_game_manager = c._google_game_manager;
    levels._hand_mover = &hand;
    levels._animation_hub = c._animation_hub;
    levels._persistent_data_controller = c._persistent_data_controller;
    levels._shuffler = c._shuffler;
    levels._audio_effects = c._audio_effects;
    levels.board_objects_control = c._board_objects_control;
    levels._game_background_animation_controller = c._game_background_animation_controller;
    levels._effects_transform = &effects.transform();
    c._levels_manager = &levels;
    // The hub and the saved data were created before the LevelsManager, so their links back to it
    // can only be closed here.
    c._animation_hub->_level_manager = &levels;
    c._persistent_data_controller->_levels_manager = &levels;

    GameplayManager& gameplay = add<GameplayManager>(scene, flow, "GameplayManager");
    gameplay._components = &c;
    gameplay._shuffler = c._shuffler;
    // The composition root starts after every other component has set itself up.
    gameplay.set_start_last(true);
    c._gameplay_manager = &gameplay;
}

// A pack file that is missing or damaged is logged by the loader; its pack has no levels, its saved
// scores are left alone and its menu button says why it cannot be played.
void GameScene::load_level_packs(flow::LevelCatalogue catalogue) {
    LevelsManager& levels = *_components->_levels_manager;
    // The position in this array is the game mode: mode 0 fills _levels_01 and mode 4 fills
    // _levels_05. game_modes_amount must not exceed these five entries, so a further mode needs
    // its list added here too.
    std::vector<LevelsManager::LevelData>* packs[] = {&levels._levels_01, &levels._levels_02, &levels._levels_03,
                                                      &levels._levels_04, &levels._levels_05};
    for (int mode = 0; mode < game_modes_amount; ++mode) {
        flow::LevelPack& pack = catalogue.packs[static_cast<size_t>(mode)];
        // Emptying the list first makes this a replacement, so levels already in it are not
        // doubled. A pack without levels leaves its list empty.
        packs[mode]->clear();
        // The board data and scenarios are moved out rather than copied. That is fine because the
        // catalogue was taken by value and its entries are not read again.
        for (flow::LevelPackEntry& entry : pack.levels)
            packs[mode]->push_back(LevelsManager::LevelData{std::move(entry.board_data), std::move(entry.scenarios), false});
        // Stored for every mode, loaded or not, so the entry at a mode's index belongs to that
        // mode's pack. Only a pack that did not load also changes its menu button.
        levels._level_packs_unavailable[static_cast<size_t>(mode)] = pack.unavailable;
        if (!pack.is_loaded()) _components->_ui_control_main->pack_button_unavailable(mode, pack.unavailable);
    }
    levels._unique_seed_for_flavor = catalogue.unique_seed_for_flavor;
}

// Kept apart from the constructor, so that components start only when the whole tree is built and
// linked; the GameplayManager, marked to start last, follows the others.
void GameScene::start() { _scene.start(); }
