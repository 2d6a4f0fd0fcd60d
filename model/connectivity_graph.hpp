#pragma once
// Groups of board cells joined by reported links, with a per-group count of the links that met a
// criterion. The lines verifier counts line end points (a proper line has exactly two); the group
// verifier links neighbouring equal numbers. Cells are one-dimensional indexes (x + y * width); a
// cell that was never linked is in no group.
#include <cstdint>
#include <vector>

#include "model/board_logical_state.hpp"
#include "model/position.hpp"

namespace model {

class ConnectivityGraph {
public:
    struct Group {
        // Members in the order they joined (no cell twice).
        std::vector<int32_t> _group;
        int32_t _criterion_counter = 0;

        bool contains(int32_t index) const;
    };

    static constexpr int32_t proper_amount_of_edges_for_line = 2;

    void report_connected(int32_t current_tile_index, int32_t connected_to_tile_index, bool is_criterion_satisfied) {
        groups_add_couple(current_tile_index, connected_to_tile_index, is_criterion_satisfied);
    }
    // True when there are no groups or every group counted exactly two.
    bool is_all_lines_have_proper_amount_of_edges() const;
    // One list per group that counted exactly two, members as (x, y) in joining order.
    std::vector<std::vector<Position>> get_all_proper_lines(const BoardLogicalState& board) const;
    std::vector<Position> get_all_proper_lines_members(const BoardLogicalState& board) const;
    // Every group with at least group_min_size members.
    std::vector<std::vector<Position>> get_all_groups_by_size(const BoardLogicalState& board,
                                                              int32_t group_min_size) const;
    // Links every pair of orthogonally adjacent number tiles of equal value (optionally only those
    // of filter_value), criterion not satisfied.
    void create_groups_by_number_values(const BoardLogicalState& board, bool is_filter, int32_t filter_value);
    int32_t get_all_groups_amount() const { return static_cast<int32_t>(_lines_groups.size()); }
    const std::vector<Group>& groups() const { return _lines_groups; }

private:
    void groups_add_couple(int32_t first, int32_t second, bool is_criterion_satisfied);
    static std::vector<Position> to_positions(const Group& group, const BoardLogicalState& board);

    std::vector<Group> _lines_groups;
};

}  // namespace model
