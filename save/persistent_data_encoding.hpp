#pragma once
// The save file's bytes: one MessagePack value, the encoded root record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "save/message_pack.hpp"
#include "save/persistent_data_records.hpp"

namespace save {

std::vector<uint8_t> encode_persistent_data(const PersistentDataRecords::PersistentData& root);

// The root record read from the start of bytes; throws FormatError for anything the rules refuse,
// a nil root included. Nothing partial is ever returned.
std::shared_ptr<PersistentDataRecords::PersistentData> decode_persistent_data(std::span<const uint8_t> bytes);

// The fewest bytes a level score takes in a file the game wrote: its four metrics present, every
// figure zero and every date in the shortest timestamp form. No file holds more scores than its
// size over this.
size_t smallest_level_score_bytes();

// False for bytes the saved data refuses outright as a copy: they do not decode, carry other magics
// or another version, or lack the settings or progress records. Never throws.
bool is_acceptable_save(std::span<const uint8_t> bytes);

}  // namespace save
