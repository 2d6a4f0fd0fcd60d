#pragma once
// Reads the authored level packs from the levels folder (assets/levels/ in the repository):
//   levels.json  - the catalogue: the pack files in game-mode order and the flavour seed that is
//                  mixed into every level's look seed;
//   <pack>.json  - one pack: {"format": 1, "game_mode": "...", "levels": [level, ...]}, each level
//                  {"columns": H, "rows": V, "cells": [H * V cell strings, row-major from the top],
//                  "scenarios": [names]} ("scenarios" may be left out).
// Malformed content never throws: every problem becomes one error line naming the file and the
// level (also written to the engine log). A pack whose file cannot be read, is not a pack, holds no
// levels or holds one level that is malformed or cannot be played is not used at all: leaving one
// level out would give the levels after it the saved scores of others. Such a pack has no levels and
// a short reason that the main menu shows on its button.
#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "save/game_mode.hpp"
#include "model/board_data_for_level.hpp"

namespace flow {

inline constexpr int level_pack_format = 1;
inline constexpr std::string_view level_catalogue_file_name = "levels.json";

// One authored level. The level flow's record is this plus its completed flag:
// LevelsManager::LevelData{entry.board_data, entry.scenarios, false}.
struct LevelPackEntry {
    model::BoardDataForLevel board_data;
    std::vector<std::string> scenarios;
};

// The player's words for why a pack is not there.
inline constexpr std::string_view level_pack_missing = "missing file";
inline constexpr std::string_view level_pack_damaged = "damaged file";
inline constexpr std::string_view level_pack_empty = "no levels";

struct LevelPack {
    std::string game_mode;               // as the file names it
    std::vector<LevelPackEntry> levels;  // every level, in file order; none when the pack is unavailable
    std::vector<std::string> errors;     // one line per problem
    std::string unavailable;             // empty when the pack loaded, otherwise why it did not

    bool is_loaded() const { return unavailable.empty(); }
};

// One pack file; `name` (the file name) is what the error lines call it.
LevelPack level_pack_load(const std::filesystem::path& file);
LevelPack level_pack_parse(std::string_view text, const std::string& name);

struct LevelCatalogue {
    int32_t unique_seed_for_flavor = 0;
    std::array<LevelPack, game_modes_amount> packs;  // by game mode, OmbrevaneOne first
    std::vector<std::string> errors; // the catalogue's own and every pack's
};

// The catalogue and the five packs it names, from a levels folder. Pack file names must be plain
// names inside that folder; anything else is refused.
LevelCatalogue level_catalogue_load(const std::filesystem::path& levels_folder);

// The same in two steps: the constructor reads the catalogue and hands the five packs to the loading
// workers, which read and check them side by side; finish() waits for them (once).
class LevelCatalogueReading {
public:
    explicit LevelCatalogueReading(const std::filesystem::path& levels_folder);
    ~LevelCatalogueReading();
    LevelCatalogueReading(const LevelCatalogueReading&) = delete;
    LevelCatalogueReading& operator=(const LevelCatalogueReading&) = delete;

    LevelCatalogue finish();

private:
    LevelCatalogue _catalogue;
    std::array<std::future<LevelPack>, game_modes_amount> _packs;
    std::array<std::filesystem::path, game_modes_amount> _files;
    std::array<std::vector<std::string>, game_modes_amount> _entry_errors;  // the catalogue's, per pack
};

}  // namespace flow
