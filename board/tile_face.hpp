#pragma once
// What a tile shows on its face for a tile state: the face text and, for a line piece, which line
// picture and at which angle.
#include <string>

#include "model/tile_state.hpp"

namespace tile_face {

// Numbers as written (leading zeros stay), operators and letters in upper case, nothing otherwise.
std::string text_for(const model::TileState& tile_state);

enum class LineSprite { corner_right_down, edge_down, horizontal };
struct LinePicture {
    LineSprite sprite = LineSprite::corner_right_down;
    float angle = 0.0f;  // degrees about the view axis
};
// The first matching row of the line table wins.
LinePicture line_picture_for(const model::TileState& tile_state);

}  // namespace tile_face
