/*
 * Checks line tiles in two passes and then asks a connectivity graph about whole lines. The first
 * pass only settles whether the ends are met and stops early; the second visits the line cells
 * whatever the verdict and feeds joined pairs to the graph, so finished lines are approved on a
 * failed board too. Both passes rest on is_pointing, where the direction stay asks for an end
 * point. The graph and the checked board are kept as a pair, because get_all_proper_lines reads
 * them together later.
 */
#include "model/solution_verifier_lines.hpp"

#include <algorithm>

namespace model {
namespace {

using MoveDirection = BoardLogicalState::MoveDirection;

// The directions that lead to a neighbour; stay is left out because it marks an end point.
constexpr MoveDirection sides[] = {MoveDirection::up, MoveDirection::right, MoveDirection::down, MoveDirection::left};

MoveDirection opposite(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::up: return MoveDirection::down;
        case MoveDirection::down: return MoveDirection::up;
        case MoveDirection::left: return MoveDirection::right;
        case MoveDirection::right: return MoveDirection::left;
        default: return MoveDirection::stay;
    }
}

}  // namespace

// A cell off the board answers false before any tile is fetched, so callers can pass a neighbour
// position without testing it. That is also what makes an end leaving the board unmet.
bool SolutionVerifierLines::is_pointing(const BoardLogicalState& board, Position cell, MoveDirection direction) {
    if (!board.is_position_on_board(cell)) return false;
    const TileReference& tile = board.board_get_tile(cell);
    if (!tile || !tile->tile_value_is_line()) return false;
    switch (direction) {
        case MoveDirection::up: return tile->tile_value_line_is_up();
        case MoveDirection::right: return tile->tile_value_line_is_right();
        case MoveDirection::down: return tile->tile_value_line_is_down();
        case MoveDirection::left: return tile->tile_value_line_is_left();
        case MoveDirection::stay: return tile->tile_value_line_is_edge();
    }
    return false;
}

bool SolutionVerifierLines::is_valid_solution(const BoardLogicalState& board_logical_state,
                                              OutsideTilesList outside_list,
                                              SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    // Different sizes do not return at once: the false value skips the first pass, and the second
    // still runs over the shared area.
    bool valid = sizes_match(board_logical_state);
    const int32_t w = width();
    const int32_t h = height();
    // Every end must be met by a neighbour pointing back (stops at the first failure).
    for (int32_t y = 0; valid && y < h; ++y) {
        for (int32_t x = 0; valid && x < w; ++x) {
            for (MoveDirection side : sides) {
                // A tile leaving to the right needs a line tile on its right that leaves to the
                // left; a blank or turned neighbour fails the board.
                if (is_pointing(board_logical_state, {x, y}, side) &&
                    !is_pointing(board_logical_state, neighbor_position({x, y}, side), opposite(side))) {
                    valid = false;
                    break;
                }
            }
        }
    }
    // A new graph, or joins from the previous check would mix with these.
    _last_connectivity_graph = ConnectivityGraph();
    // The graph stores one-dimensional indexes computed by this board, so the two are replaced
    // together.
    _last_board_checked = board_logical_state;
    // Limits the scan to cells both boards have, since the sizes may differ here.
    const int32_t scan_height = std::min(h, board_logical_state.board_size_vertical());
    const int32_t scan_width = std::min(w, board_logical_state.board_size_horizontal());
    for (int32_t y = 0; y < scan_height; ++y) {
        for (int32_t x = 0; x < scan_width; ++x) {
            const Position cell{x, y};
            const TileReference& tile = board_logical_state.board_get_tile(cell);
            if (!tile || !tile->tile_value_is_line()) continue;
            // Describes this cell and not its neighbour. A joined pair inside the scanned area is
            // met from both sides, so both cells get to report their own end state.
            const bool is_end = is_pointing(board_logical_state, cell, MoveDirection::stay);
            for (MoveDirection side : sides) {
                if (!is_pointing(board_logical_state, cell, side)) continue;
                const Position neighbour = neighbor_position(cell, side);
                if (is_pointing(board_logical_state, neighbour, opposite(side))) {
                    _last_connectivity_graph.report_connected(board_logical_state.convert_indexes_2d_to_1d(cell),
                                                              board_logical_state.convert_indexes_2d_to_1d(neighbour),
                                                              is_end);
                } else {
                    // A join that only one side makes is not reported, so the graph gets no link
                    // between the two cells from it.
                    valid = false;
                }
            }
        }
    }
    // Done before the verdict is formed, so approvals do not depend on valid.
    for (const Position& member : _last_connectivity_graph.get_all_proper_lines_members(board_logical_state))
        solution_indication.approved_add(member);
    return valid && _last_connectivity_graph.is_all_lines_have_proper_amount_of_edges() &&
           !is_outside_holding_data(outside_list);
}

}  // namespace model
