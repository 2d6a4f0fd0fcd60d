// Any bytes, from a damaged file or a cloud copy: the decoder either refuses them with a
// FormatError or returns a tree that writes and reads back to the same bytes.
#include <cstdlib>
#include <span>

#include "save/persistent_data_encoding.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<PersistentDataRecords::PersistentData> root;
    try {
        root = save::decode_persistent_data(std::span<const uint8_t>(data, size));
    } catch (const save::FormatError&) {
        return 0;
    }
    const std::vector<uint8_t> bytes = root->convert_persistent_data_to_byte_array();
    const auto again = save::decode_persistent_data(bytes);
    if (again->convert_persistent_data_to_byte_array() != bytes) std::abort();
    return 0;
}
