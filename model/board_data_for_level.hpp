#pragma once
// The authored form of one level's board: its sizes and the row-major cell strings (grammar in
// tile_state.hpp). The cell in row v and column h is entry h + v * _horizontal_size, rows from the
// top; the first and last rows are frame rows.
#include <cstdint>
#include <string>
#include <vector>

namespace model {

struct BoardDataForLevel {
    int32_t _vertical_size = 0;
    int32_t _horizontal_size = 0;
    std::vector<std::string> _board_data;

    // The cell string at (row, column). A malformed board whose array is too short for its sizes
    // gives "impossible" (a cell that never moves) with an error line, rather than reading past it.
    const std::string& get_cell(int32_t vertical_index, int32_t horizontal_index) const;
    // Writes an entry; an index outside the array is logged and ignored.
    void set_cell(int32_t vertical_index, int32_t horizontal_index, std::string cell);
    // A fresh array of _vertical_size * _horizontal_size entries with no cell strings in them.
    void init_board_data();

    static int32_t two_dimension_indexes_to_single_dimension(int32_t vertical_index, int32_t vertical_size,
                                                             int32_t horizontal_index, int32_t horizontal_size) {
        (void)vertical_size;
        return horizontal_index + vertical_index * horizontal_size;
    }
    int32_t two_dimension_indexes_to_single_dimension(int32_t vertical_index, int32_t horizontal_index) const {
        return horizontal_index + vertical_index * _horizontal_size;
    }
};

}  // namespace model
