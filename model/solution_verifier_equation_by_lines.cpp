/*
 * Judges a board row by row: a row with text is split at its first comparison sign, both sides are
 * evaluated, and the two numbers are compared. The scans get their texts through value_at, so a
 * missing tile and a tile without text look the same to them. A side reports failure through a
 * flag beside its number, because 0 is also a proper result. The proper solution has to be set
 * before a check, since its sizes bound the loops.
 */
#include "model/solution_verifier_equation_by_lines.hpp"

#include <string_view>

#include "model/decimal_number.hpp"
#include "model/solution_verifier_common.hpp"

namespace model {

namespace {

enum class Symbol { plus, minus, multiply, divide, comparison, other };

// Digits, letters and line codes all come out as other; telling digits from the rest is left to
// DecimalNumber.
Symbol symbol_of(std::string_view text) {
    if (TileState::tile_value_is_logical_operator(text)) return Symbol::comparison;
    if (text == TileState::tile_value_plus) return Symbol::plus;
    if (text == TileState::tile_value_minus) return Symbol::minus;
    if (text == TileState::tile_value_multiply) return Symbol::multiply;
    if (text == TileState::tile_value_divide) return Symbol::divide;
    return Symbol::other;
}

// The value text of a cell, empty for a cell without a tile.
std::string_view value_at(const BoardLogicalState& board, int32_t column, int32_t row) {
    const TileReference& tile = board.board_get_tile(column, row);
    return tile ? std::string_view(tile->_tile_value) : std::string_view();
}

// A sign that is neither "=" nor "<" counts as ">", so the caller must pass only a text that
// find_logical_operator_in_line has accepted.
bool compare(std::string_view sign, int32_t left, int32_t right) {
    if (sign == TileState::tile_value_equal) return left == right;
    if (sign == TileState::tile_value_less_than) return left < right;
    return left > right;
}

}  // namespace

void SolutionVerifierEquationByLines::set_proper_solution(const BoardLogicalState& proper_solution_reference) {
    _proper_solution = proper_solution_reference;
}

// The new verifier has a default board as its proper solution and needs set_proper_solution before
// it can judge a real one.
std::unique_ptr<SolutionVerifierInterface> SolutionVerifierEquationByLines::factory() const {
    return std::make_unique<SolutionVerifierEquationByLines>();
}

bool SolutionVerifierEquationByLines::is_there_are_tiles_with_values_in_line(const BoardLogicalState& board,
                                                                             int32_t row, int32_t width) {
    for (int32_t column = 0; column < width; ++column) {
        if (!value_at(board, column, row).empty()) return true;
    }
    return false;
}

// Signs further right are not looked for here; a second one falls into the right side, where
// evaluate_math_expression refuses it.
int32_t SolutionVerifierEquationByLines::find_logical_operator_in_line(const BoardLogicalState& board, int32_t row,
                                                                       int32_t width) {
    for (int32_t column = 0; column < width; ++column) {
        if (TileState::tile_value_is_logical_operator(value_at(board, column, row))) return column;
    }
    return -1;
}

// Digits gather in operand until an operator moves them to left_operand. For the cells "1", "2",
// "+", "3" operand grows to 12, moves left, restarts as 3, and the result is 15. When first_column
// is above last_column the loop does not run and the empty operand fails the side.
int32_t SolutionVerifierEquationByLines::evaluate_math_expression(const BoardLogicalState& board, int32_t row,
                                                                  int32_t first_column, int32_t last_column,
                                                                  bool& is_valid_expression) {
    // Cleared first, so an early return means failure whatever number it carries.
    is_valid_expression = false;
    DecimalNumber left_operand;
    DecimalNumber operand;
    Symbol operation = Symbol::other;
    for (int32_t column = first_column; column <= last_column; ++column) {
        const std::string_view value = value_at(board, column, row);
        if (value.empty()) continue;
        const Symbol symbol = symbol_of(value);
        if (symbol == Symbol::comparison) return 0;
        if (symbol == Symbol::other) {
            operand.append(value);
            continue;
        }
        // Refuses two cases at once: a second operator, as in "1+2+3", and an operator with no
        // digits before it, as in "-5".
        if (operation != Symbol::other || operand.empty()) return 0;
        left_operand = operand;
        // Without a fresh number the digits after the operator would join those before it, and 12
        // + 3 would go on to read 123.
        operand = DecimalNumber();
        operation = symbol;
    }
    // Also catches a trailing operator, which leaves the restarted operand empty.
    if (!operand.is_valid()) return 0;
    if (operation == Symbol::other) {
        is_valid_expression = true;
        return operand.value();
    }
    // A left side such as a letter is not empty, so it gets past the operator test and is refused
    // here.
    if (!left_operand.is_valid()) return 0;
    // Operands are never negative and fit 31 bits; + - × wrap in 32 bits.
    const uint32_t p = static_cast<uint32_t>(left_operand.value());
    const uint32_t t = static_cast<uint32_t>(operand.value());
    uint32_t result = 0;
    switch (operation) {
        case Symbol::plus: result = p + t; break;
        // 3 - 5 wraps to 4294967294 as unsigned, which the cast at the end turns into -2.
        case Symbol::minus: result = p - t; break;
        case Symbol::multiply: result = p * t; break;
        default:
            if (t == 0) return 0;
            // The remainder is dropped, so "7/2=3" is a true row.
            result = p / t;
            break;
    }
    is_valid_expression = true;
    return static_cast<int32_t>(result);
}

bool SolutionVerifierEquationByLines::is_valid_solution(const BoardLogicalState& board_logical_state,
                                                        OutsideTilesList outside_list,
                                                        SolutionIndication& solution_indication) {
    // Emptied before the size test, so a refused board does not keep approvals from an earlier
    // check.
    solution_indication = SolutionIndication();
    const int32_t width = _proper_solution.board_size_horizontal();
    const int32_t height = _proper_solution.board_size_vertical();
    if (board_logical_state.board_size_horizontal() != width || board_logical_state.board_size_vertical() != height) {
        return false;
    }
    bool valid = true;
    for (int32_t row = 0; row < height; ++row) {
        if (!is_there_are_tiles_with_values_in_line(board_logical_state, row, width)) continue;
        const int32_t sign_column = find_logical_operator_in_line(board_logical_state, row, width);
        // Stays false for a row that has values but no comparison sign, and that fails the board.
        bool row_passes = false;
        if (sign_column >= 0) {
            bool left_valid = false;
            bool right_valid = false;
            // A sign in column 0 gives the range 0 to -1, an empty left side, so the row fails.
            const int32_t left = evaluate_math_expression(board_logical_state, row, 0, sign_column - 1, left_valid);
            const int32_t right =
                evaluate_math_expression(board_logical_state, row, sign_column + 1, width - 1, right_valid);
            row_passes = left_valid && right_valid && compare(value_at(board_logical_state, sign_column, row), left, right);
        }
        valid = valid && row_passes;
        if (!row_passes) continue;
        // Approval goes by face data, whereas the scans above go by value text.
        for (int32_t column = 0; column < width; ++column) {
            const TileReference& tile = board_logical_state.board_get_tile(column, row);
            if (tile && tile->has_face_with_data()) solution_indication.approved_add({column, row});
        }
    }
    return valid && !SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face(outside_list);
}

}  // namespace model
