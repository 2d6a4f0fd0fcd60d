#pragma once
// Tests shared by the verifiers.
#include "model/solution_verifier_interface.hpp"

namespace model {

class SolutionVerifierCommon {
public:
    // True as soon as one entry is a tile with face data; false for an empty list.
    static bool is_outside_list_hold_tiles_with_data_on_face(OutsideTilesList outside_list);
};

}  // namespace model
