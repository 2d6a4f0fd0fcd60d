// Any text as a level pack file: the reader never fails outward, takes a pack whole or not at all,
// and every level it gives passes the board checks and builds a board that can be verified.
#include <cstdlib>
#include <string_view>

#include "engine/log.hpp"
#include "flow/level_pack_file.hpp"
#include "model/level_board_checks.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const flow::LevelPack pack = flow::level_pack_parse(text, "fuzz.json");
    if (pack.is_loaded() != pack.errors.empty()) std::abort();
    if (!pack.is_loaded() && !pack.levels.empty()) std::abort();
    if (pack.is_loaded() && pack.levels.empty()) std::abort();
    for (const flow::LevelPackEntry& level : pack.levels) {
        if (model::level_board_problem(level.board_data)) std::abort();
    }
    engine::log::clear_capture();
    return 0;
}
