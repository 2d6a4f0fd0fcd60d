/*
 * Mixes a board by random steps after seeding the shared generator. Sliding follows a list of
 * vacant cells that is updated as they move; swapping draws from a list of movable cells fixed at
 * the start. Both change the board through swap_tiles, so tile positions stay right.
 */
#include <array>

#include "engine/random.hpp"
#include "model/board_logical_state.hpp"
#include "model/tools_order.hpp"

namespace model {

void BoardLogicalState::shuffle_with_slides(int32_t steps, int32_t seed) {
    std::vector<int32_t> vacant_cells;
    for (const Position position : find_all_vacant_tiles()) vacant_cells.push_back(encode_position_to_unique_number(position));
    engine::random::init_state(seed);
    if (vacant_cells.empty()) return;

    // Offsets of left, right, up and down.
    static constexpr std::array<int32_t, 4> offset_x{-1, 1, 0, 0};
    static constexpr std::array<int32_t, 4> offset_y{0, 0, -1, 1};
    // Permuted in place at every step, so each step starts from the previous step's order.
    std::array<int32_t, 4> order{0, 1, 2, 3};
    for (int32_t step = 0; step < steps && !vacant_cells.empty(); ++step) {
        const int32_t taken = engine::random::range(0, static_cast<int32_t>(vacant_cells.size()));
        const Position vacant = decode_unique_number_to_position(vacant_cells[static_cast<size_t>(taken)]);
        // Taken out before its neighbours are tried; it returns to the list, at its new cell, only
        // if a tile slides.
        vacant_cells.erase(vacant_cells.begin() + taken);
        ToolsOrder::shuffle(order, 0, 4);

        for (const int32_t m : order) {
            const Position neighbor{vacant.x + offset_x[m], vacant.y + offset_y[m]};
            if (!is_position_on_board(neighbor)) continue;
            const TileReference& tile = board_get_tile(neighbor);
            if (!tile || !tile->can_be_moved()) continue;
            swap_tiles(vacant, neighbor);
            // The vacant tile now sits where the neighbour was, so that cell is the one to
            // remember.
            vacant_cells.push_back(encode_position_to_unique_number(neighbor));
            break;
        }
    }
}

void BoardLogicalState::shuffle_with_swaps(int32_t steps, int32_t seed) {
    // Collected once, since swaps among these cells leave each of them holding a movable tile.
    const std::vector<Position> movable = find_all_movable_tiles();
    engine::random::init_state(seed);
    const int32_t n = static_cast<int32_t>(movable.size());
    if (n == 0) return;
    for (int32_t step = 0; step < steps; ++step) {
        const int32_t a = engine::random::range(0, n);
        int32_t b = engine::random::range(0, n);
        // Moves on to the next entry, wrapping at the end: with n = 5 and a = 4, b becomes 0. With
        // n = 1 the tile is swapped with itself.
        if (b == a) b = (a + 1) % n;
        swap_tiles(movable[static_cast<size_t>(a)], movable[static_cast<size_t>(b)]);
    }
}

}  // namespace model
