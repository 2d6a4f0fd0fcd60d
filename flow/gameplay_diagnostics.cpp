// Diagnostics that no code of the game starts by itself; the debug panel's buttons reach them.
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <cstdio>

#include "board/board_objects_control.hpp"
#include "engine/clock.hpp"
#include "engine/log.hpp"
#include "engine/text_format.hpp"
#include "flow/components.hpp"
#include "flow/gameplay_manager.hpp"
#include "flow/levels_manager.hpp"
#include "model/board_shuffling_assessment.hpp"

namespace {

constexpr int shuffle_test_level_index = 2;
constexpr int shuffle_test_trials = 1000;
constexpr int shuffle_test_trials_per_frame = 250;

}  // namespace

void GameplayManager::debug_from_ui_test_shuffling() {
    engine::log::info("debug_from_ui_test_shuffling");
    start_routine(coroutine_test_shuffling());
}

// Tries 50 step counts, 2500 to 3480 by 20. For each it shuffles 1000 copies of one board and logs
// the mean of two scores, which compare the shuffled copy with the original.
engine::Routine<> GameplayManager::coroutine_test_shuffling() {
    engine::log::info("coroutine_test_shuffling STARTED");
    co_await engine::next_frame();
    const LevelsManager* levels = _components ? _components->_levels_manager : nullptr;
    // Index 2 needs at least three levels; this check guards the indexing below.
    if (!levels || levels->_levels_01.size() <= static_cast<size_t>(shuffle_test_level_index)) {
        engine::log::warning("coroutine_test_shuffling, the first pack has no third level.");
        co_return;
    }
    const model::BoardLogicalState board_template = BoardObjectsControl::board_data_to_board_state(
        levels->_levels_01[static_cast<size_t>(shuffle_test_level_index)].board_data);
    engine::log::info(engine::format_text("board_size_horizontal: {0}", board_template.board_size_horizontal()));
    engine::log::info(engine::format_text("board_size_vertical  : {0}", board_template.board_size_vertical()));
    engine::log::info(board_template.ToString());

    const model::BoardShufflingAssessmentManhattanDistance manhattan;
    const model::BoardShufflingAssessmentNotInPlace not_in_place;
    for (int steps = 2500; steps < 3500; steps += 20) {
        int64_t manhattan_sum = 0, not_in_place_sum = 0;
        for (int trial = 0; trial < shuffle_test_trials; ++trial) {
            // Each trial starts from the untouched template, so shuffles do not add up and every
            // score has the same reference board.
            model::BoardLogicalState copy = board_template;
            // The seed is the low 32 bits of the clock's tick count; going through uint32_t drops
            // the upper bits explicitly.
            copy.shuffle(steps, static_cast<int32_t>(static_cast<uint32_t>(engine::clock().now().ticks())));
            manhattan_sum += manhattan.score_get(board_template, copy);
            not_in_place_sum += not_in_place.score_get(board_template, copy);
            // Yields after trials 249, 499, 749 and 999, so one step count is spread over four
            // frames and the game keeps running meanwhile.
            if (trial % shuffle_test_trials_per_frame == shuffle_test_trials_per_frame - 1) co_await engine::next_frame();
        }
        engine::log::info(engine::format_text("BI:{0} S[{1}] NA[{2}] MA[{3}]", shuffle_test_level_index, steps,
                                              static_cast<double>(not_in_place_sum) / shuffle_test_trials,
                                              static_cast<double>(manhattan_sum) / shuffle_test_trials));
    }
    engine::log::info("coroutine_test_shuffling ENDED");
}

void GameplayManager::ShowNetworkInterfaces() {
    ifaddrs* list = nullptr;
    // On failure the list is treated as empty: the log then shows the heading alone, and nothing
    // is freed.
    if (getifaddrs(&list) != 0) list = nullptr;
    engine::log::info(network_interfaces_text(list));
    // Freed only after the text is built, since the entries and their addresses belong to this
    // list.
    if (list) freeifaddrs(list);
}

std::string GameplayManager::network_interfaces_text(const ifaddrs* list) {
    std::string text = "MAC INFO: ";
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // The system lists an interface once with its hardware address (or with no address at
        // all) and again for each network address it has; those repeats are not interfaces.
        if (entry->ifa_addr && entry->ifa_addr->sa_family != AF_PACKET) continue;
        // An entry without an address still adds its two line feeds, just no bytes.
        if (entry->ifa_addr) {
            // The cast relies on the family test above, which lets only AF_PACKET addresses
            // through.
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            for (int i = 0; i < link->sll_halen; ++i) {
                // Two hex digits and the terminating zero need three of the four bytes. Address
                // bytes 0A, 1B and 2C come out as "0A-1B-2C", the dash being written before every
                // byte but the first.
                char byte[4];
                std::snprintf(byte, sizeof byte, "%02X", link->sll_addr[i]);
                if (i > 0) text += "-";
                text += byte;
            }
        }
        text += "\n\n";
    }
    return text;
}
