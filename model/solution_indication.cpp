/*
 * Compares both coordinates, stops at the first match, and tolerates cells approved twice.
 */
#include "model/solution_indication.hpp"

#include <algorithm>

namespace model {

bool SolutionIndication::is_contains(Position position) const {
    return std::find(_approved_list.begin(), _approved_list.end(), position) != _approved_list.end();
}

}  // namespace model
