#pragma once
// What the verifiers of the family share: the stored proper solution (a shallow copy of the solved
// board), the factory, and the scans they run over the proper solution's size.
#include <cstdint>
#include <memory>

#include "model/solution_verifier_common.hpp"
#include "model/solution_verifier_interface.hpp"

namespace model {

template <typename Derived>
class SolutionVerifierFamily : public SolutionVerifierInterface {
public:
    void set_proper_solution(const BoardLogicalState& proper_solution_reference) override {
        _proper_solution = proper_solution_reference;
    }
    std::unique_ptr<SolutionVerifierInterface> factory() const override { return std::make_unique<Derived>(); }
    const BoardLogicalState& proper_solution() const { return _proper_solution; }

protected:
    int32_t width() const { return _proper_solution.board_size_horizontal(); }
    int32_t height() const { return _proper_solution.board_size_vertical(); }
    bool sizes_match(const BoardLogicalState& board) const {
        return board.board_size_horizontal() == width() && board.board_size_vertical() == height();
    }
    static bool is_outside_holding_data(OutsideTilesList outside_list) {
        return SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face(outside_list);
    }

    BoardLogicalState _proper_solution;
};

}  // namespace model
