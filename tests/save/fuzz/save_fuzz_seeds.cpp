// Writes valid save files into the folder given as the first argument: the fuzzer's seeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "save/level_amount_source.hpp"
#include "save/persistent_data_controller.hpp"

namespace {

// Gives a mode n levels plus the mode's own value: with n = 3, the mode of value 2 has 5 levels.
// With n = 0 the mode of value 0 has none, so an empty score list is among the seeds.
class Counts final : public LevelAmountSource {
public:
    explicit Counts(uint32_t n) : n(n) {}
    uint32_t level_get_amount(GameMode mode) const override { return n + static_cast<uint32_t>(mode); }
    uint32_t n;
};

void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_fuzz_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (uint32_t n : {0u, 1u, 3u, 16u}) {
        Counts counts(n);
        PersistentDataController controller;
        controller._levels_manager = &counts;
        controller.blank_initialization();
        // A reference into the controller's own tree, so the edits below add up: the played file
        // starts from the blank tree, and the older file from the played one.
        auto& root = *controller._persistent_data;
        write(folder / ("blank_" + std::to_string(n)), root.convert_persistent_data_to_byte_array());

        // Some progress, a dated save and a nil here and there.
        root._save_date = engine::DateTime::from_parts(2024, 6, 1, 12, 30, 15, 500, engine::DateTimeKind::utc);
        root._is_dirty = false;
        for (auto& mode : *root._game_state_save->_save) {
            mode->_play_time_in_milliseconds = 123'456 * (n + 1);
            // The cast comes before the subtraction so that the result is signed: n = 0 stores -1
            // and n = 16 stores 15.
            mode->_last_played_level_id = static_cast<int32_t>(n) - 1;
            // Calling front() on an empty list is undefined, and n = 0 leaves the first mode
            // without levels.
            if (!mode->_level_scores->empty()) {
                auto& score = mode->_level_scores->front();
                score->_play_attempts = 300;
                score->_last_game->_date_start = root._save_date;
                score->_total_played = nullptr;
            }
        }
        if (n == 3) root._theme = nullptr;
        write(folder / ("played_" + std::to_string(n)), root.convert_persistent_data_to_byte_array());

        // An older file: four modes and a short reminder week.
        root._game_state_save->_save->pop_back();
        // Lowered together with the list, so that the stored count agrees with the four modes
        // left.
        root._game_state_save->_game_modes_amount = 4;
        root._settings->_notifications->_notification_time_for_week->pop_back();
        write(folder / ("older_" + std::to_string(n)), root.convert_persistent_data_to_byte_array());
    }
    return 0;
}
