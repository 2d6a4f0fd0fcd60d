/*
 * Empty entries are stepped over, so a list holding nothing else gives false.
 */
#include "model/solution_verifier_common.hpp"

namespace model {

bool SolutionVerifierCommon::is_outside_list_hold_tiles_with_data_on_face(OutsideTilesList outside_list) {
    for (const TileReference& tile : outside_list) {
        if (tile && tile->has_face_with_data()) return true;
    }
    return false;
}

}  // namespace model
