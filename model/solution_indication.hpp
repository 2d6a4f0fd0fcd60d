#pragma once
// The cells a verifier approved, in the order it approved them (x = column, y = row). The board
// control colours approved tiles one way and the rest another.
#include <cstdint>
#include <vector>

#include "model/position.hpp"

namespace model {

class SolutionIndication {
public:
    void approved_add(Position position) { _approved_list.push_back(position); }
    int32_t approved_size() const { return static_cast<int32_t>(_approved_list.size()); }
    // index must be below approved_size().
    Position approved_get(int32_t index) const { return _approved_list[static_cast<size_t>(index)]; }
    void approved_clear() { _approved_list.clear(); }
    // Linear search.
    bool is_contains(Position position) const;
    const std::vector<Position>& approved_list() const { return _approved_list; }

private:
    std::vector<Position> _approved_list;
};

}  // namespace model
