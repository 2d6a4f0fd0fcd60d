/*
 * Reads, writes and allocates the flat array of cell strings, checking each computed index against
 * the array's real length rather than the declared sizes.
 */
#include "model/board_data_for_level.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "model/tile_state.hpp"

namespace model {

namespace {
bool is_entry(const std::vector<std::string>& data, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < data.size();
}
}  // namespace

const std::string& BoardDataForLevel::get_cell(int32_t vertical_index, int32_t horizontal_index) const {
    // Static because a reference to it is returned, which must outlive the call.
    static const std::string impossible(TileState::tile_value_impossible);
    // Only the combined index is checked, so callers must keep the column within its row: on a
    // board 5 wide, row 1 and column -1 give 4, the last cell of row 0.
    const int32_t index = two_dimension_indexes_to_single_dimension(vertical_index, horizontal_index);
    if (is_entry(_board_data, index)) return _board_data[static_cast<size_t>(index)];
    engine::log::error(engine::format_text("BoardDataForLevel, get_cell, no cell string at vertical {0}, horizontal {1}.",
                                           vertical_index, horizontal_index));
    return impossible;
}

void BoardDataForLevel::set_cell(int32_t vertical_index, int32_t horizontal_index, std::string cell) {
    const int32_t index = two_dimension_indexes_to_single_dimension(vertical_index, horizontal_index);
    if (!is_entry(_board_data, index)) {
        engine::log::error(engine::format_text("BoardDataForLevel, set_cell, no cell at vertical {0}, horizontal {1}.",
                                               vertical_index, horizontal_index));
        return;
    }
    _board_data[static_cast<size_t>(index)] = std::move(cell);
}

void BoardDataForLevel::init_board_data() {
    // Negative sizes count as 0, since casting them would ask for a huge array: 4 by 3 gives 12
    // entries, -1 by 3 none. Earlier cells are discarded.
    _board_data.assign(static_cast<size_t>(std::max(_vertical_size, 0)) * static_cast<size_t>(std::max(_horizontal_size, 0)),
                       std::string());
}

}  // namespace model
