/*
 * Computes a list of presses by searching on compact copies of the board, leaving the board itself
 * untouched. The present and the authored arrangement become strings of tile kind indices, in
 * which tiles that serialize alike are interchangeable. A local version of the press rule produces
 * neighbouring arrangements, a queue orders them by presses made plus misplaced cells, and the
 * recorded steps are followed back from the goal to give the answer.
 */
#include "board_solver.hpp"

#include <queue>
#include <string>
#include <unordered_map>

#include "model/tile_state.hpp"

namespace play_test {
namespace {

using Arrangement = std::string;  // one byte per cell: the index of the kind of tile standing there

// Numbers the distinct tiles in order of first appearance. The three vectors run in parallel, so
// an index from `of` is valid in each of them.
struct Kinds {
    std::vector<std::string> keys;
    std::vector<bool> movable;
    std::vector<bool> vacant;
    char of(const model::TileState& tile) {
        const std::string key = tile.serialize();
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return static_cast<char>(i);
        keys.push_back(key);
        movable.push_back(tile.can_be_moved());
        vacant.push_back(tile.tile_value_is_vacant());
        return static_cast<char>(keys.size() - 1);
    }
};

struct Step {
    int press;  // cell index, -1 for the start
    Arrangement from;
};

}  // namespace

std::optional<std::vector<model::Position>> find_solving_presses(const model::BoardLogicalState& board,
                                                                 const model::BoardDataForLevel& authored,
                                                                 size_t max_states) {
    const int width = board.board_size_horizontal();
    const int height = board.board_size_vertical();
    Kinds kinds;
    Arrangement start(static_cast<size_t>(width * height), 0);
    Arrangement goal = start;
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h) {
            const auto& tile = board.board_get_tile(h, v);
            if (!tile) return std::nullopt;
            start[static_cast<size_t>(h + v * width)] = kinds.of(*tile);
            // The goal uses the same Kinds as the start, otherwise equal indices would not mean
            // equal tiles. Note the argument order: get_cell takes the row first, Position the
            // column.
            goal[static_cast<size_t>(h + v * width)] =
                kinds.of(model::TileState(authored.get_cell(v, h), model::Position{h, v}));
        }

    // One press can put several cells right at once, since a run of three tiles changes four
    // cells. The count can therefore exceed the presses still needed, and the path found need not
    // be the shortest.
    auto misplaced = [&](const Arrangement& a) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != goal[i];
        return n;
    };
    // Gives the arrangement after pressing a cell, or nothing when the tile there cannot move or
    // no direction reaches a vacant cell.
    auto press = [&](const Arrangement& a, int cell) -> std::optional<Arrangement> {
        if (!kinds.movable[static_cast<size_t>(a[static_cast<size_t>(cell)])]) return std::nullopt;
        const int dx[4] = {-1, 1, 0, 0};
        const int dy[4] = {0, 0, -1, 1};
        for (int d = 0; d < 4; ++d) {
            std::vector<int> run{cell};
            int x = cell % width, y = cell / width;
            while (true) {
                x += dx[d];
                y += dy[d];
                if (x < 0 || y < 0 || x >= width || y >= height) break;
                const int at = x + y * width;
                const size_t kind = static_cast<size_t>(a[static_cast<size_t>(at)]);
                if (kinds.movable[kind]) {
                    run.push_back(at);
                    continue;
                }
                if (!kinds.vacant[kind]) break;
                // In a row A B C _ a press on A collects the run 0, 1, 2 and stops at 3, giving _
                // A B C. Reading from the untouched `a` keeps a tile from being overwritten before
                // it is copied.
                Arrangement next = a;
                for (size_t i = 0; i < run.size(); ++i)
                    next[static_cast<size_t>(i + 1 < run.size() ? run[i + 1] : at)] = a[static_cast<size_t>(run[i])];
                next[static_cast<size_t>(cell)] = a[static_cast<size_t>(at)];
                return next;
            }
        }
        return std::nullopt;
    };

    // Maps each arrangement to the step that first reached it. The press of -1 marks the start and
    // ends the walk back.
    std::unordered_map<Arrangement, Step> seen{{start, Step{-1, {}}}};
    using Entry = std::pair<int, Arrangement>;  // (cost + misplaced, arrangement)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_map<Arrangement, int> cost{{start, 0}};
    open.push({misplaced(start), start});
    // The limit is checked between expansions, so `seen` may pass it by up to one press per cell.
    while (!open.empty() && seen.size() < max_states) {
        const Arrangement current = open.top().second;
        open.pop();
        if (current == goal) {
            std::vector<model::Position> presses;
            for (Arrangement at = current; seen[at].press >= 0; at = seen[at].from)
                presses.insert(presses.begin(), model::Position{seen[at].press % width, seen[at].press / width});
            return presses;
        }
        const int next_cost = cost[current] + 1;
        for (int cell = 0; cell < width * height; ++cell) {
            auto next = press(current, cell);
            // An arrangement keeps its first recorded step even if a cheaper way turns up later,
            // so it enters the queue only once.
            if (!next || seen.count(*next)) continue;
            seen[*next] = Step{cell, current};
            cost[*next] = next_cost;
            open.push({next_cost + misplaced(*next), *next});
        }
    }
    return std::nullopt;
}

}  // namespace play_test
