#include "services/notifications_manager.hpp"

void NotificationsManager::init(const PersistentDataRecords::NotificationWeek&) {}
