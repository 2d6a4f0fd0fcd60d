#pragma once
// The part of the component registry that the windows can see: the presentation's part, the
// windows themselves, and the game flow through its interface. The flow's registry fills it.
#include "presentation/presentation_registry.hpp"

class UIController;
class ContactUs;
class UIControlMain;
class UIControlLevels;
class UIControllerConfigurations;
class UIControllerGame;
class UIControllerBeforeAds;
class UIControllerHelp;
class GameplayRequests;

class UIRegistry : public PresentationRegistry {
public:
    UIController* _ui_controller = nullptr;
    ContactUs* _contact_us = nullptr;
    UIControlMain* _ui_control_main = nullptr;
    UIControlLevels* _ui_control_levels = nullptr;
    UIControllerConfigurations* _ui_controller_configurations = nullptr;
    UIControllerGame* _ui_controller_game = nullptr;
    UIControllerBeforeAds* _ui_controller_before_ads = nullptr;
    UIControllerHelp* _ui_controller_help = nullptr;

    // The game flow's requests; null until the flow's registry is built.
    virtual GameplayRequests* gameplay_requests() const = 0;
};
