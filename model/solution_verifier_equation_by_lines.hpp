#pragma once
// The rule of the game: every row that holds values reads as a true integer equation.
//
// A row's values are its tiles' value texts read left to right; cells with no text (vacant, blank,
// border, invisible, impossible, empty) are skipped, so digits join into one number across them.
// A row with no values passes. Otherwise its first comparison sign ("=", "<", ">") splits it into two
// sides; each side is a number or two numbers joined by exactly one of "+", "-", "×", "/" (no
// precedence, no sign). "+", "-" and "×" wrap in 32 bits, "/" truncates; division by zero, a number
// above 2^31 - 1, a letter or line code among the digits, a second sign, or an empty side, a leading
// or a trailing operator fails the row. A passing row approves each of its tiles with face data,
// from the left. Every row is judged, so later rows still get approvals after one fails.
//
// The proper solution only supplies the sizes: a board of other sizes is not valid and gets no
// approvals.
#include <cstdint>
#include <memory>

#include "model/solution_verifier_interface.hpp"

namespace model {

class SolutionVerifierEquationByLines final : public SolutionVerifierInterface {
public:
    void set_proper_solution(const BoardLogicalState& proper_solution_reference) override;
    bool is_valid_solution(const BoardLogicalState& board_logical_state, OutsideTilesList outside_list,
                           SolutionIndication& solution_indication) override;
    std::unique_ptr<SolutionVerifierInterface> factory() const override;

private:
    static bool is_there_are_tiles_with_values_in_line(const BoardLogicalState& board, int32_t row, int32_t width);
    // The first column holding a comparison sign, or -1.
    static int32_t find_logical_operator_in_line(const BoardLogicalState& board, int32_t row, int32_t width);
    // One side, columns first_column..last_column inclusive.
    static int32_t evaluate_math_expression(const BoardLogicalState& board, int32_t row, int32_t first_column,
                                            int32_t last_column, bool& is_valid_expression);

    BoardLogicalState _proper_solution;
};

}  // namespace model
