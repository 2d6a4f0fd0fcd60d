/*
 * Sets up a windows scene for tests and gives them short paths into it. WindowsWorld creates the
 * managers, links them to each other by raw pointers, builds the windows from them and starts the
 * scene last. WindowsFixture owns one world at a time and copies the pointers tests use most into
 * its own fields. Those copies hold only until the next rebuild(), which replaces the whole world.
 * The window queries go through the ui pointer, so they need a built world.
 */
#pragma once
// The interface canvas on its own: the windows as the game builds them, the registry with the
// placeholder managers, and a level flow that is never started (its state is set by the tests).
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_selectable.hpp"
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "presentation/animation_hub.hpp"
#include "presentation/audio_effects.hpp"
#include "presentation/game_background_animation_controller.hpp"
#include "presentation/shuffler.hpp"
#include "services/advertisements_controller.hpp"
#include "services/analytics_manager.hpp"
#include "ui/background_animator.hpp"
#include "ui/contact_us.hpp"
#include "ui/ui_control_main.hpp"
#include "ui/ui_controller.hpp"
#include "ui/ui_controller_before_ads.hpp"
#include "ui/ui_controller_configurations.hpp"
#include "ui/ui_controller_game.hpp"
#include "ui/windows_scene.hpp"

// Everything the windows need, built in the order the game builds it.
struct WindowsWorld {
    WindowsWorld() {
        engine::SceneObject& managers = scene.create_object("Managers");
        c = &managers.add_component<Components>();
        c->_audio_effects = &managers.add_component<AudioEffects>();
        c->_shuffler = &managers.add_component<Shuffler>();
        c->_analytics_manager = &managers.add_component<AnalyticsManager>();
        c->_advertisements_controller = &managers.add_component<AdvertisementsController>();
        c->_ui_control_main = &managers.add_component<UIControlMain>();
        c->_ui_controller_configurations = &managers.add_component<UIControllerConfigurations>();
        c->_contact_us = &managers.add_component<ContactUs>();
        c->_game_background_animation_controller = &managers.add_component<GameBackgroundAnimationController>();
        hub = &managers.add_component<AnimationHub>();
        hub->_components = c;
        hub->_audio_effects = c->_audio_effects;
        hub->_level_manager = &levels;
        c->_animation_hub = hub;
        // The two flow managers are members of this struct, not components created on the scene,
        // so their addresses are handed out here and their own links back are set by hand.
        c->_gameplay_manager = &gameplay;
        c->_levels_manager = &levels;
        gameplay._components = c;
        levels._components = c;
        // Takes both objects by reference, so their links are filled in first.
        windows = build_windows_scene(scene, *c, *hub);
        backend = std::make_unique<engine::HeadlessBackend>(scene);
        // Comes last, so whatever runs from here on finds every link above already set.
        scene.start();
    }

    // Declared first so that it goes last: the components below point into it.
    GameplayManager gameplay;
    // The same order matters here: the hub and Components point to it, so it must outlive the
    // scene.
    LevelsManager levels;
    engine::Scene scene;
    Components* c = nullptr;
    AnimationHub* hub = nullptr;
    WindowsScene windows;
    // Declared after the scene, so it is destroyed before the scene it was built on.
    std::unique_ptr<engine::HeadlessBackend> backend;
};

class WindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::set_stderr_enabled(false);
        // Cleared before the world is built, so lines captured in an earlier test do not count in
        // this one.
        engine::log::clear_capture();
        rebuild();
    }
    // A fresh scene (for tables of cases that each start from the beginning).
    void rebuild() {
        // Destroys the old world before the new one is constructed; assignment alone would have
        // both alive for a moment.
        world.reset();
        world = std::make_unique<WindowsWorld>();
        // Pointers that a test kept from before a rebuild dangle from here on and must be fetched
        // again.
        ui = world->windows.ui_controller;
        game = world->windows.ui_controller_game;
        before_ads = world->windows.ui_controller_before_ads;
        c = world->c;
    }

    // Names outside these nine give nullptr.
    engine::SceneObject* window_object(UIWindowName window) const {
        switch (window) {
            case UIWindowName::main: return ui->_window_main;
            case UIWindowName::game: return ui->_window_game;
            case UIWindowName::configurations: return ui->_window_configurations;
            case UIWindowName::level_end_success: return ui->_window_level_end_success;
            case UIWindowName::level_end_failure: return ui->_window_level_end_failure;
            case UIWindowName::levels: return ui->_window_levels;
            case UIWindowName::achievements: return ui->_window_achievements;
            case UIWindowName::main_background: return ui->_window_main_background;
            case UIWindowName::before_ads: return ui->_window_before_ads;
            default: return nullptr;
        }
    }

    std::set<UIWindowName> open_windows() const {
        std::set<UIWindowName> open;
        // Each name listed here needs its case in window_object(), because the result is used
        // without a null check.
        for (UIWindowName w : {UIWindowName::main, UIWindowName::game, UIWindowName::configurations,
                               UIWindowName::level_end_success, UIWindowName::level_end_failure, UIWindowName::levels,
                               UIWindowName::achievements, UIWindowName::main_background, UIWindowName::before_ads})
            if (window_object(w)->active_self()) open.insert(w);
        return open;
    }

    std::unique_ptr<WindowsWorld> world;
    Components* c = nullptr;
    UIController* ui = nullptr;
    UIControllerGame* game = nullptr;
    UIControllerBeforeAds* before_ads = nullptr;
};
