/*
 * Turns the saved tree into one MessagePack value and back, with record formatters found through
 * the shared default options. Encoding and decoding both start at the root record's formatter,
 * which hands child records to theirs. The score size and the acceptance check reuse these same
 * paths, so they follow the format by themselves.
 */
#include "save/persistent_data_encoding.hpp"

#include "save/formatter_resolver.hpp"

namespace save {

using PersistentData = PersistentDataRecords::PersistentData;

std::vector<uint8_t> encode_persistent_data(const PersistentData& root) {
    const MessagePackSerializerOptions& options = default_serializer_options();
    ByteBuffer buffer;
    buffer.bytes.reserve(64 * 1024);
    MessagePackWriter writer(buffer);
    // A non-owning handle: the formatters take records by shared pointer and only read them.
    const std::shared_ptr<PersistentData> handle(std::shared_ptr<void>(), const_cast<PersistentData*>(&root));
    options.resolver->formatter<std::shared_ptr<PersistentData>>().serialize(writer, handle, options);
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied.
    return std::move(buffer.bytes);
}

std::shared_ptr<PersistentData> decode_persistent_data(std::span<const uint8_t> bytes) {
    const MessagePackSerializerOptions& options = default_serializer_options();
    // The handle owns the memory of the unpacked elements, so it must outlive the deserialize call
    // below.
    const msgpack::object_handle unpacked = unpack_bounded(bytes);
    auto root = options.resolver->formatter<std::shared_ptr<PersistentData>>().deserialize(unpacked.get(), options);
    // Nil is a valid absent record to the formatter; refusing it here lets callers dereference the
    // result unchecked.
    if (!root) throw FormatError("the root record is nil");
    return root;
}

size_t smallest_level_score_bytes() {
    // Measured once, on the first call, by encoding a real score; the epoch date has zero seconds
    // and so takes the 32-bit timestamp.
    static const size_t bytes = [] {
        using Records = PersistentDataRecords;
        auto score = std::make_shared<Records::LevelScore>();
        for (auto* metrics : {&score->_victory_with_minimum_time, &score->_victory_with_minimum_touches,
                              &score->_total_played, &score->_last_game}) {
            (*metrics)->_date_start = engine::DateTime::from_unix_seconds(0);
        }
        const MessagePackSerializerOptions& options = default_serializer_options();
        ByteBuffer buffer;
        MessagePackWriter writer(buffer);
        options.resolver->formatter<std::shared_ptr<Records::LevelScore>>().serialize(writer, score, options);
        return buffer.bytes.size();
    }();
    return bytes;
}

bool is_acceptable_save(std::span<const uint8_t> bytes) {
    using Records = PersistentDataRecords;
    try {
        const auto root = decode_persistent_data(bytes);
        // True does not promise that a load succeeds: the controller's upgrade can still throw,
        // for instance over an absent mode record.
        return root->_header == Records::_magic_header && root->_footer == Records::_magic_footer &&
               root->_persistent_data_version == Records::_persistent_data_current_version && root->_settings &&
               root->_game_state_save;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace save

std::vector<uint8_t> PersistentDataRecords::PersistentData::convert_persistent_data_to_byte_array() const {
    return save::encode_persistent_data(*this);
}
