// Loads the save file given as the argument, says "ready" once a complete file exists, then
// records games and writes the file over and over until it is killed.
#include <cstdio>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/messenger.hpp"
#include "engine/worker_pool.hpp"
#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace {

class FiftyLevels final : public LevelAmountSource {
public:
    uint32_t level_get_amount(GameMode) const override { return 50; }
};

void finish_write() {
    engine::workers().wait_idle();
    engine::main_thread::run_posted();
    engine::Messenger::default_instance().dispatch();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_crash_writer <save file>\n");
        return 2;
    }
    engine::log::set_stderr_enabled(false);
    FiftyLevels counts;
    PersistentDataController controller;
    controller._levels_manager = &counts;
    controller.init();
    controller.load(argv[1]);
    finish_write();
    std::puts("ready");
    std::fflush(stdout);

    for (uint32_t n = 0;; ++n) {
        PersistentDataController::LevelMetrics metrics;
        metrics._play_time_in_milliseconds = 1'000 + n;
        metrics._touches_amount = n % 97;
        controller.record_game_ended(static_cast<GameMode>(n % 5), n % 50, n % 3 == 0, metrics);
        finish_write();
    }
}
