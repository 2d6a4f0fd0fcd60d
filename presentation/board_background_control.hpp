#pragma once
// What lies under the tiles: one background cell under every cell that is not a border or
// invisible (vacant cells included) and one stretched plate under the whole board. Its object shares
// the board object's local space, so cells sit at the tiles' local positions.
#include <utility>
#include <vector>

#include "board/board_links.hpp"
#include "engine/component.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class BoardBackgroundControl : public engine::Cloneable<BoardBackgroundControl>, public BoardBackground {
public:
    void init(BoardObjectsControl& board_objects_control) override;
    void fill() override;
    void clear() override;

    engine::SceneObject* _background_cell_template = nullptr;         // scene
    engine::Transform* _background_whole_transform = nullptr;         // scene
    engine::Component* _background_whole_sprite_renderer = nullptr;   // scene: shown only while filled
    BoardObjectsControl* _board_objects_control = nullptr;
    // [row, column] row-major; empty when no board is filled.
    std::vector<engine::SceneObject*> _background_tiles;
    int _background_tiles_columns = 0;
    // The plate's own size in world units at scale 1.
    std::pair<float, float> _background_whole_initial_size{0.32f, 0.32f};
};
