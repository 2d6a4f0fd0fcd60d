/*
 * Scores a shuffled board against its initial one by walking the cells they share and summing a
 * cost for each. One score measures how far tiles have travelled, the other counts cells whose
 * text differs.
 */
#include "model/board_shuffling_assessment.hpp"

#include <cstdlib>
#include <string>

namespace model {

namespace {

const std::string& value_text(const TileReference& tile) {
    // Static, so the reference returned for an empty cell stays valid after the call.
    static const std::string none;
    return tile ? tile->_tile_value : none;
}

// Calls visit(x, y) for every cell of the initial board that the current board also has.
template <typename Visit>
void for_each_common_cell(const BoardLogicalState& initial, const BoardLogicalState& current, Visit&& visit) {
    for (int32_t y = 0; y < initial.board_size_vertical(); ++y) {
        for (int32_t x = 0; x < initial.board_size_horizontal(); ++x) {
            // Both callers read the two boards without a further check, so this test keeps them
            // within bounds when the sizes differ.
            if (current.is_position_on_board(x, y)) visit(x, y);
        }
    }
}

}  // namespace

int32_t BoardShufflingAssessmentManhattanDistance::score_get(const BoardLogicalState& initial,
                                                             const BoardLogicalState& current) const {
    int32_t score = 0;
    for_each_common_cell(initial, current, [&](int32_t x, int32_t y) {
        const std::string& value = value_text(current.board_get_tile(x, y));
        if (value.empty()) return;
        const auto home = initial.find_tile_with_value(value);
        // A tile at (2, 1) whose text is first found at (0, 0) adds 2 + 1 = 3. A text missing from
        // the initial board adds nothing.
        if (home.found) score += std::abs(home.position.x - x) + std::abs(home.position.y - y);
    });
    return score;
}

int32_t BoardShufflingAssessmentNotInPlace::score_get(const BoardLogicalState& initial,
                                                      const BoardLogicalState& current) const {
    int32_t score = 0;
    for_each_common_cell(initial, current, [&](int32_t x, int32_t y) {
        const std::string& value = value_text(initial.board_get_tile(x, y));
        // A cell that had a text and is now empty counts as well, because an empty cell reads as
        // an empty text.
        if (!value.empty() && value != value_text(current.board_get_tile(x, y))) ++score;
    });
    return score;
}

}  // namespace model
