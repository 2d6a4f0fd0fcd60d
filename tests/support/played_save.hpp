#pragma once
// The bytes of a save the game takes, told apart by their play time: a blank tree of five levels a
// pack (the game upgrades the counts as it reads it) that has played `played_ms` in the first pack.
#include <cstdint>
#include <vector>

#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace test_support {

inline std::vector<uint8_t> played_save_bytes(uint32_t played_ms) {
    class FiveLevelsEach final : public LevelAmountSource {
    public:
        uint32_t level_get_amount(GameMode) const override { return 5; }
    } counts;
    PersistentDataController tree;
    tree._levels_manager = &counts;
    tree.blank_initialization();
    (*tree._persistent_data->_game_state_save->_save)[0]->_play_time_in_milliseconds = played_ms;
    return tree._persistent_data->convert_persistent_data_to_byte_array();
}

}  // namespace test_support
