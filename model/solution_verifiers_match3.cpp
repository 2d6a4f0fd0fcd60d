/*
 * Two verifiers that want every data tile they look at to belong to a large enough set of matching
 * tiles. The group verifier takes its sets from a connectivity graph and then searches for a data
 * tile left unapproved. The straight verifier walks the interior rows and columns with RunWalker,
 * which fills one mark table per direction, and passes when no interior cell is unmarked in both.
 * Approvals are handed out before the verdict, so a failed board keeps them unless its sizes were
 * wrong.
 */
#include "model/solution_verifiers_match3.hpp"

#include <string>
#include <vector>

#include "model/connectivity_graph.hpp"

namespace model {

bool SolutionVerifierMatch3Group::is_valid_solution(const BoardLogicalState& board_logical_state,
                                                    OutsideTilesList outside_list,
                                                    SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    if (!sizes_match(board_logical_state)) return false;
    ConnectivityGraph graph;
    graph.create_groups_by_number_values(board_logical_state, false, 0);
    for (const auto& group : graph.get_all_groups_by_size(board_logical_state, group_min_size)) {
        for (const Position& member : group) solution_indication.approved_add(member);
    }
    for (int32_t y = 0; y < height(); ++y) {
        for (int32_t x = 0; x < width(); ++x) {
            const TileReference& tile = board_logical_state.board_get_tile(x, y);
            // Covers the frame as well, unlike the straight verifier. The lookup is linear, so the
            // cost grows with data tiles times approved cells.
            if (tile && tile->has_face_with_data() && !solution_indication.is_contains({x, y})) return false;
        }
    }
    return !is_outside_holding_data(outside_list);
}

namespace {

// Walks one line of interior cells, marking cells outside any data run and the members of runs of
// at least min_size equal value texts; runs are approved from their last cell back to their first.
class RunWalker {
public:
    // Keeps references, so the board, marks and indication must outlive the walker. The marks need
    // one entry per board cell, because they are indexed with the board's width.
    RunWalker(const BoardLogicalState& board, std::vector<char>& marks, SolutionIndication& indication,
              int32_t min_size)
        : _board(board), _marks(marks), _indication(indication), _min_size(min_size) {}

    // cell_at turns a step into a cell, which lets the same code walk rows and columns. With
    // min_size 3, the values 5 5 5 2 close a run of three when the 2 arrives and mark it; the 2 is
    // closed at the end and stays unmarked.
    template <typename CellAt>
    void walk(int32_t length, CellAt cell_at) {
        _run.clear();
        _value.clear();
        for (int32_t i = 0; i < length; ++i) {
            const Position cell = cell_at(i);
            const TileReference& tile = _board.board_get_tile(cell);
            if (tile && tile->has_face_with_data()) {
                if (!_run.empty() && tile->_tile_value == _value) {
                    _run.push_back(cell);
                } else {
                    // The old run is closed before the new cell goes in, or the cell would be
                    // counted with tiles of another value.
                    close();
                    _run.push_back(cell);
                    _value = tile->_tile_value;
                }
            } else {
                close();
                // A cell without data is marked at once, so it cannot fail the board.
                mark(cell);
            }
        }
        // A run that reaches the end of the line has no later cell to close it.
        close();
    }

private:
    void mark(Position cell) { _marks[static_cast<size_t>(cell.x + cell.y * _board.board_size_horizontal())] = 1; }
    void close() {
        // A shorter run leaves its marks at 0, but the walk in the other direction can still mark
        // those cells.
        if (static_cast<int32_t>(_run.size()) >= _min_size) {
            for (auto it = _run.rbegin(); it != _run.rend(); ++it) {
                mark(*it);
                // A cell in both a row run and a column run is approved twice, so approved_size()
                // can exceed the number of different cells.
                _indication.approved_add(*it);
            }
        }
        _run.clear();
        _value.clear();
    }

    const BoardLogicalState& _board;
    std::vector<char>& _marks;
    SolutionIndication& _indication;
    int32_t _min_size;
    std::vector<Position> _run;
    std::string _value;
};

}  // namespace

bool SolutionVerifierMatch3Straight::is_valid_solution(const BoardLogicalState& board_logical_state,
                                                       OutsideTilesList outside_list,
                                                       SolutionIndication& solution_indication) {
    solution_indication = SolutionIndication();
    if (!sizes_match(board_logical_state)) return false;
    const int32_t w = width();
    const int32_t h = height();
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<char> horizontal(cells, 0);
    std::vector<char> vertical(cells, 0);
    RunWalker rows(board_logical_state, horizontal, solution_indication, group_min_size);
    // Step 0 is column 1, so a width of 5 gives three steps over columns 1 to 3 and leaves the
    // frame out.
    for (int32_t y = 1; y < h - 1; ++y) rows.walk(w - 2, [y](int32_t i) { return Position{i + 1, y}; });
    // Has its own mark table but shares the indication, so column approvals follow those of the
    // rows.
    RunWalker columns(board_logical_state, vertical, solution_indication, group_min_size);
    for (int32_t x = 1; x < w - 1; ++x) columns.walk(h - 2, [x](int32_t i) { return Position{x, i + 1}; });
    for (int32_t y = 1; y < h - 1; ++y) {
        for (int32_t x = 1; x < w - 1; ++x) {
            const size_t index = static_cast<size_t>(x + y * w);
            // Unmarked in both tables means a data tile whose row run and column run are both too
            // short.
            if (!horizontal[index] && !vertical[index]) return false;
        }
    }
    return !is_outside_holding_data(outside_list);
}

}  // namespace model
