/*
 * Builds groups of cells from links reported one at a time, joining two groups when a link bridges
 * them. Each link also adds 0 or 1 to its group's counter, and the line queries select groups by
 * that counter while the size query goes by member count. Cells stay plain indexes until a query
 * turns them into positions with the board it is given. Groups only accumulate: no method here
 * clears them.
 */
#include "model/connectivity_graph.hpp"

#include <algorithm>

namespace model {

// A linear search, run twice per group for every link reported, so the cost of a link grows with
// the number of cells already grouped.
bool ConnectivityGraph::Group::contains(int32_t index) const {
    return std::find(_group.begin(), _group.end(), index) != _group.end();
}

void ConnectivityGraph::groups_add_couple(int32_t first, int32_t second, bool is_criterion_satisfied) {
    // The last group holding each cell (groups never share a cell, but take the last as the rule says).
    int a = -1;
    // -1 means that the cell is in no group yet.
    int b = -1;
    for (int i = 0; i < static_cast<int>(_lines_groups.size()); ++i) {
        if (_lines_groups[static_cast<size_t>(i)].contains(first)) a = i;
        if (_lines_groups[static_cast<size_t>(i)].contains(second)) b = i;
    }
    const int32_t add = is_criterion_satisfied ? 1 : 0;
    if (a >= 0) {
        Group& group_a = _lines_groups[static_cast<size_t>(a)];
        // Counted before the cases split, so a link between two cells already in the same group
        // still raises the counter.
        group_a._criterion_counter += add;
        if (b < 0) {
            group_a._group.push_back(second);
        } else if (b != a) {
            // Moved out before the erase below, which shifts the later groups down and can leave a
            // and the references taken through it pointing at the wrong place. Nothing uses them
            // after the erase.
            Group merged = std::move(_lines_groups[static_cast<size_t>(b)]);
            Group& target = _lines_groups[static_cast<size_t>(a)];
            // If the groups had counted 1 and 0 and this link meets the criterion, the result is 1
            // + 1 + 0 = 2.
            target._criterion_counter += merged._criterion_counter;
            target._group.insert(target._group.end(), merged._group.begin(), merged._group.end());
            _lines_groups.erase(_lines_groups.begin() + b);
        }
        return;
    }
    if (b >= 0) {
        Group& group_b = _lines_groups[static_cast<size_t>(b)];
        group_b._criterion_counter += add;
        group_b._group.push_back(first);
        return;
    }
    Group fresh;
    fresh._group = {first, second};
    // A cell linked to itself forms a group of one, so it must not be listed twice.
    if (first == second) fresh._group.pop_back();
    fresh._criterion_counter = add;
    _lines_groups.push_back(std::move(fresh));
}

bool ConnectivityGraph::is_all_lines_have_proper_amount_of_edges() const {
    return std::all_of(_lines_groups.begin(), _lines_groups.end(), [](const Group& group) {
        // The match is exact: a group that counted 1 or 3 fails the whole test.
        return group._criterion_counter == proper_amount_of_edges_for_line;
    });
}

std::vector<Position> ConnectivityGraph::to_positions(const Group& group, const BoardLogicalState& board) {
    std::vector<Position> positions;
    positions.reserve(group._group.size());
    // The board's width decides the result, so it must equal the width used to make the indexes.
    for (int32_t index : group._group) positions.push_back(board.convert_indexes_1d_to_2d(index));
    return positions;
}

std::vector<std::vector<Position>> ConnectivityGraph::get_all_proper_lines(const BoardLogicalState& board) const {
    std::vector<std::vector<Position>> lines;
    for (const Group& group : _lines_groups) {
        if (group._criterion_counter == proper_amount_of_edges_for_line) lines.push_back(to_positions(group, board));
    }
    return lines;
}

std::vector<Position> ConnectivityGraph::get_all_proper_lines_members(const BoardLogicalState& board) const {
    std::vector<Position> members;
    // Flattens the lines one after another, so where one ends and the next begins is lost.
    for (const auto& line : get_all_proper_lines(board)) members.insert(members.end(), line.begin(), line.end());
    return members;
}

std::vector<std::vector<Position>> ConnectivityGraph::get_all_groups_by_size(const BoardLogicalState& board,
                                                                             int32_t group_min_size) const {
    std::vector<std::vector<Position>> groups;
    for (const Group& group : _lines_groups) {
        if (static_cast<int32_t>(group._group.size()) >= group_min_size) groups.push_back(to_positions(group, board));
    }
    return groups;
}

void ConnectivityGraph::create_groups_by_number_values(const BoardLogicalState& board, bool is_filter,
                                                       int32_t filter_value) {
    const int32_t width = board.board_size_horizontal();
    const int32_t height = board.board_size_vertical();
    // Gives null for a cell off the board, an empty cell or a tile that is not a number, so the
    // neighbour tests below need no edge cases.
    auto number_at = [&](int32_t x, int32_t y) -> const TileState* {
        if (!board.is_position_on_board(x, y)) return nullptr;
        const TileReference& tile = board.board_get_tile(x, y);
        return (tile && tile->tile_value_is_number()) ? tile.get() : nullptr;
    };
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const TileState* here = number_at(x, y);
            // Filtering this cell is enough, since a neighbour is linked only when its value is
            // equal.
            if (here == nullptr || (is_filter && here->_tile_int_value != filter_value)) continue;
            const int32_t index = board.convert_indexes_2d_to_1d(y, x);
            // Looking only below and to the right reports each adjacent pair once: the pair (0, 0)
            // and (1, 0) is found from (0, 0) and not again from (1, 0). A number with no equal
            // neighbour is never reported, so it adds no group of one.
            if (const TileState* below = number_at(x, y + 1); below && below->_tile_int_value == here->_tile_int_value)
                report_connected(index, board.convert_indexes_2d_to_1d(y + 1, x), false);
            if (const TileState* right = number_at(x + 1, y); right && right->_tile_int_value == here->_tile_int_value)
                report_connected(index, board.convert_indexes_2d_to_1d(y, x + 1), false);
        }
    }
}

}  // namespace model
