/*
 * Both constructors take over a shared payload and refuse an absent one, so a handler such as the
 * controller's can dereference it without a check.
 */
#include "save/saved_data_messages.hpp"

#include <stdexcept>

EventPersistantDataSaving::EventPersistantDataSaving(engine::TimeSpan total_play_time,
                                                     std::shared_ptr<const std::vector<uint8_t>> persistentDataAsByteArray)
    : _total_play_time(total_play_time), _persistent_data_as_byte_array(std::move(persistentDataAsByteArray)) {
    // Tests the member, because the parameter is already empty after the move.
    if (!_persistent_data_as_byte_array) throw std::invalid_argument("value cannot be null: persistentDataAsByteArray");
}

EventPersistantDataLoad::EventPersistantDataLoad(std::shared_ptr<engine::MemoryStream> persistent_data_as_stream)
    : _persistent_data_as_stream(std::move(persistent_data_as_stream)) {
    if (!_persistent_data_as_stream) throw std::invalid_argument("value cannot be null: persistent_data_as_stream");
}
