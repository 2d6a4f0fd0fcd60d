#pragma once
// The part of the component registry that the platform services can see: the saved data and the
// services themselves. The flow's registry fills it; what lies above (the windows, the level flow)
// the services reach through the callbacks the scene connects.
class PersistentDataController;
class NotificationsManager;
class AdvertisementsController;
class GoogleGameManager;
class AnalyticsManager;

class ServicesRegistry {
public:
    PersistentDataController* _persistent_data_controller = nullptr;
    NotificationsManager* _notifications_manager = nullptr;
    AdvertisementsController* _advertisements_controller = nullptr;
    GoogleGameManager* _google_game_manager = nullptr;
    AnalyticsManager* _analytics_manager = nullptr;
};
