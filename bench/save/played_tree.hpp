/*
 * Fills a controller with a fully played save tree that is identical on every run, so the save
 * benchmarks work on the same data. A fixed level count shapes the blank tree, then one running
 * number varies the values of each record.
 */
#pragma once
// A controller holding a fully played tree: 5 modes of 50 levels, every metrics record dated.
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace save_bench {

class FiftyLevels final : public LevelAmountSource {
public:
    uint32_t level_get_amount(GameMode) const override { return 50; }
};

inline void play_every_level(PersistentDataController& controller) {
    // Static because the controller keeps this address after the function returns.
    static FiftyLevels counts;
    controller._levels_manager = &counts;
    controller.blank_initialization();
    const auto start = engine::DateTime::from_parts(2024, 5, 1, 10, 0, 0, 0, engine::DateTimeKind::utc);
    uint32_t n = 1;
    for (auto& mode : *controller._persistent_data->_game_state_save->_save) {
        for (auto& score : *mode->_level_scores) {
            for (auto* metrics : {&score->_victory_with_minimum_time, &score->_victory_with_minimum_touches,
                                  &score->_total_played, &score->_last_game}) {
                (*metrics)->_play_time_in_milliseconds = 40'000 + n * 37;
                (*metrics)->_touches_amount = 60 + n % 200;
                (*metrics)->_hints_used = n % 3;
                (*metrics)->_date_start = start.add(engine::TimeSpan::from_seconds(n * 611.5));
                // Advances per record, not per level: n = 1 gives 40,037 ms, 61 touches and 1
                // hint.
                ++n;
            }
            // Attempts are 3 to 7 and victories 1 or 2, so victories never exceed attempts.
            score->_play_attempts = 3 + n % 5;
            score->_play_victories = 1 + n % 2;
        }
        mode->_play_time_in_milliseconds = 50 * 40'000;
    }
}

}  // namespace save_bench
