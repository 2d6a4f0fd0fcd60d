/*
 * Joins the letters of each row into one string and looks it up in the vocabulary. An unknown word
 * fails the board, but later rows are still judged and can be approved. The proper solution
 * supplies only the sizes.
 */
#include "model/solution_verifier_words.hpp"

#include <string>

#include "vocabulary/vocabulary.hpp"

namespace model {

bool SolutionVerifierWords::is_valid_solution(const BoardLogicalState& board_logical_state,
                                              OutsideTilesList outside_list,
                                              SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    if (!sizes_match(board_logical_state)) return false;
    bool valid = true;
    std::string word;
    for (int32_t y = 0; y < height(); ++y) {
        word.clear();
        for (int32_t x = 0; x < width(); ++x) {
            const TileReference& tile = board_logical_state.board_get_tile(x, y);
            // Gaps do not split a word: "C", a vacant cell, "A", "T" read as "CAT".
            if (tile && tile->tile_value_is_letter()) word += tile->_tile_value;
        }
        // Such a row is not approved either, even if it holds other data tiles.
        if (word.empty()) continue;
        if (!Vocabulary::is_in_vocubulary(word)) {
            valid = false;
            continue;
        }
        // Takes the data tiles of the whole row, not just its letters.
        for (int32_t x = 0; x < width(); ++x) {
            const TileReference& tile = board_logical_state.board_get_tile(x, y);
            if (tile && tile->has_face_with_data()) solution_indication.approved_add({x, y});
        }
    }
    return valid && !is_outside_holding_data(outside_list);
}

}  // namespace model
