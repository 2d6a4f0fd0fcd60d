#pragma once
// Play-services sign-in and the cloud copy of the save file. Until the play services are built
// nobody signs in, so no copy is read or written.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/date_time.hpp"
#include "engine/component.hpp"


// Asks the play services to keep these save bytes (and their total play time) in the cloud.
struct EventGoogleGame_SaveGameDataToCloud {
    engine::TimeSpan total_play_time;
    std::shared_ptr<const std::vector<uint8_t>> game_save;  // the save file's bytes as just written
};

// The save bytes read from the cloud copy after sign-in.
struct EventGoogleGame_GameDataFromCloudAfterConnection {
    std::vector<uint8_t> game_save;
};

class GoogleGameManager : public engine::Component {
public:

    void init();
};
