#pragma once
// Fits the board camera to each new board: its orthographic size follows the board's larger side.
#include <utility>

#include "engine/component.hpp"

class BoardCreated;
namespace engine {
class Camera;
}

class BoardViewControl : public engine::Cloneable<BoardViewControl> {
public:
    void on_scene_start() override;
    void on_board_created(const BoardCreated& message);
    // max(width, height) * 1.03222 - 0.592, in single precision.
    static float orthographic_size_for(std::pair<float, float> board_size);

    engine::Camera* _camera = nullptr;  // scene
};
