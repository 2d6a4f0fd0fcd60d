#pragma once
// The board's part of the scene with its default look: the three tile templates (a full tile, a
// half and a quarter frame piece), the background cell, the whole-board plate, the board object,
// the board control with its mutation queue and background, and the camera fit. The pictures are
// the default board pictures in assets/pictures/board; themes change the looks later.
#include "board/board_links.hpp"

class BoardObjectsControl;
class BoardBackgroundControl;
class BoardViewControl;
class MutationSystem;
class TilesAppearance;

namespace engine {
class Scene;
class SceneObject;
class Camera;
}  // namespace engine

struct BoardSceneParts {
    engine::SceneObject* board_object = nullptr;
    BoardObjectsControl* board_objects_control = nullptr;
    MutationSystem* mutation_system = nullptr;
    BoardBackgroundControl* background = nullptr;
    BoardViewControl* view = nullptr;
};

// Builds the board's objects in a scene that is not started yet; the camera is the board camera.
BoardSceneParts build_board_scene(engine::Scene& scene, engine::Camera& camera, BoardRegistry* registry);

// The tile looks' authored part: the theme lists from the assets (themes/tile_themes.json) and the
// post-processing volume whose bloom the dice choices set, on the looks' own object.
void build_tile_looks(TilesAppearance& looks);
