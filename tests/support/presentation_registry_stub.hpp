#pragma once
// The presentation's registry with nothing above it: the camera (and any component a test sets)
// and no board links or level flow.
#include "presentation/presentation_registry.hpp"

namespace test_support {

class PresentationRegistryStub : public PresentationRegistry {
public:
    TileLooks* board_tile_looks() const override { return nullptr; }
    LevelMoveCounter* board_move_counter() const override { return nullptr; }
    LevelFlow* level_flow() const override { return nullptr; }
};

}  // namespace test_support
