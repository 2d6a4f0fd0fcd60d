#pragma once
// Weekly reminder notifications. Until they are built nothing is scheduled.

#include <string>

#include "engine/component.hpp"
#include "save/persistent_data_records.hpp"

class NotificationsManager : public engine::Component {
public:
    // The application's name, set by the scene from the settings: "ombrevane" and "Ombrevane".
    std::string _app_name_lowercase_underscores;
    std::string _app_name_uppercase_spaces;

    void init(const PersistentDataRecords::NotificationWeek& week);
};
