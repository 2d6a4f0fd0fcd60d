#pragma once
// An authored catalogue of the five level packs, one array per game mode. The level record is the
// level flow's (LevelsManager::LevelData), so the catalogue is a template over it.
#include <cstdint>
#include <vector>

namespace model {

template <typename LevelData>
struct LevelsDataAll {
    std::vector<LevelData> _levels_01;
    std::vector<LevelData> _levels_02;
    std::vector<LevelData> _levels_03;
    std::vector<LevelData> _levels_04;
    std::vector<LevelData> _levels_05;

    // The array of pack 0..4 itself (a caller may replace it); any other index gives the first pack.
    std::vector<LevelData>& get_levels_by_index(int32_t levels_index) {
        switch (levels_index) {
            case 1: return _levels_02;
            case 2: return _levels_03;
            case 3: return _levels_04;
            case 4: return _levels_05;
            default: return _levels_01;
        }
    }
};

}  // namespace model
