#pragma once
// Weekly reminder notifications. Until they are built nothing is scheduled.

#include "engine/component.hpp"
#include "save/persistent_data_records.hpp"

class NotificationsManager : public engine::Component {
public:
    void init(const PersistentDataRecords::NotificationWeek& week);
};
