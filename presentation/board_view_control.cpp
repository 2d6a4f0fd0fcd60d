/*
 * Turns each BoardCreated message into a new camera size; without a camera the message has no
 * effect.
 */
#include "presentation/board_view_control.hpp"

#include <algorithm>

#include "board/board_messages.hpp"
#include "engine/camera.hpp"
#include "engine/messenger.hpp"

void BoardViewControl::on_scene_start() {
    subscribe_message<BoardCreated>([this](const BoardCreated& message) { on_board_created(message); });
}

void BoardViewControl::on_board_created(const BoardCreated& message) {
    if (_camera) _camera->set_orthographic_size(orthographic_size_for(message._board_size));
}

float BoardViewControl::orthographic_size_for(std::pair<float, float> board_size) {
    // A board of 8 by 10 gives 10 * 1.03222 - 0.592 = 9.7302.
    const float product = std::max(board_size.first, board_size.second) * 1.03222f;
    return product - 0.592f;
}
