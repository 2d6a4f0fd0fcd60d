#pragma once
// Weekly reminder notifications. Until they are built nothing is scheduled.

class NotificationsManager {
public:
    // Takes the saved reminder week; a template so this stays free of the saved-data headers.
    template <typename Week>
    void init(const Week&) {}
};
