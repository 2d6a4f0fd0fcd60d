// Any bytes, from a damaged file or a cloud copy: the decoder either refuses them with a
// FormatError or returns a tree that writes and reads back to the same bytes; and the check and
// upgrade of a read copy, at start-up and as a received copy, never fail outward.
#include <cstdlib>
#include <span>

#include "engine/log.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"
#include "save/persistent_data_encoding.hpp"

namespace {

class SmallPacks final : public LevelAmountSource {
public:
    uint32_t level_get_amount(GameMode mode) const override {
        static constexpr uint32_t counts[] = {3, 0, 5, 2, 1};
        return counts[static_cast<int>(mode)];
    }
};

void check_decoder(const uint8_t* data, size_t size) {
    std::shared_ptr<PersistentDataRecords::PersistentData> root;
    try {
        root = save::decode_persistent_data(std::span<const uint8_t>(data, size));
    } catch (const save::FormatError&) {
        return;
    }
    const std::vector<uint8_t> bytes = root->convert_persistent_data_to_byte_array();
    const auto again = save::decode_persistent_data(bytes);
    if (again->convert_persistent_data_to_byte_array() != bytes) std::abort();
}

void check_loading(const uint8_t* data, size_t size) {
    static const SmallPacks packs;
    const std::vector<uint8_t> bytes(data, data + size);
    PersistentDataController starting;  // the placeholder is in place: the start-up path
    starting._levels_manager = &packs;
    engine::MemoryStream file(bytes);
    starting.verify_and_load_if_longer_play_time(file);

    PersistentDataController running;  // a tree is in place: the received-copy path
    running._levels_manager = &packs;
    running.blank_initialization();
    engine::MemoryStream copy(bytes);
    running.verify_and_load_if_longer_play_time(copy);
    running._persistent_data->convert_persistent_data_to_byte_array();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check_decoder(data, size);
    check_loading(data, size);
    engine::log::clear_capture();
    return 0;
}
