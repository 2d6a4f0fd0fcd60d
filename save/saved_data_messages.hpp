#pragma once
// The saved-data messages, all through the messenger's default instance: a request to write the
// file if it is dirty, the notice of a write (relayed to the cloud copy), and a received copy for
// the saved data to take or refuse.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/date_time.hpp"
#include "engine/memory_stream.hpp"

class EventPersistantDataSaveIfDirty {};

class EventPersistantDataSaving {
public:
    // Throws std::invalid_argument naming the bytes when they are absent.
    EventPersistantDataSaving(engine::TimeSpan total_play_time,
                              std::shared_ptr<const std::vector<uint8_t>> persistentDataAsByteArray);
    engine::TimeSpan _total_play_time;
    std::shared_ptr<const std::vector<uint8_t>> _persistent_data_as_byte_array;  // exactly the file's bytes
};

class EventPersistantDataLoad {
public:
    // Throws std::invalid_argument naming the stream when it is absent.
    explicit EventPersistantDataLoad(std::shared_ptr<engine::MemoryStream> persistent_data_as_stream);
    std::shared_ptr<engine::MemoryStream> _persistent_data_as_stream;
};
