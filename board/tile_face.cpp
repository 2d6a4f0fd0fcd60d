/*
 * Works out a tile's face from its state alone: the text follows the tile type, the line picture
 * follows the line's directions, with three base sprites turned in quarter steps to cover the
 * other cases.
 */
#include "board/tile_face.hpp"

namespace tile_face {

std::string text_for(const model::TileState& tile_state) {
    switch (tile_state._tile_type) {
        case model::TileType::tile_number:
            return tile_state._tile_value;
        case model::TileType::tile_operator:
        case model::TileType::tile_letter: {
            // Only ASCII letters change; "×" and the other signs stay as they are.
            std::string text = tile_state._tile_value;
            // Works byte by byte: the bytes of a multi-byte UTF-8 sign lie above the ASCII range,
            // so none is mistaken for a letter.
            for (char& c : text)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return text;
        }
        default:
            return "";
    }
}

LinePicture line_picture_for(const model::TileState& t) {
    const bool up = t.tile_value_line_is_up(), right = t.tile_value_line_is_right();
    const bool down = t.tile_value_line_is_down(), left = t.tile_value_line_is_left();
    if (t.tile_value_line_is_edge()) {
        if (up) return {LineSprite::edge_down, 180};
        if (right) return {LineSprite::edge_down, 90};
        if (down) return {LineSprite::edge_down, 0};
        if (left) return {LineSprite::edge_down, 270};
        return {LineSprite::edge_down, 0};
    }
    // Straight lines are tested before corners, so up, right and left together give the horizontal
    // picture at 0, not a corner.
    if (right && left) return {LineSprite::horizontal, 0};
    if (up && down) return {LineSprite::horizontal, 90};
    if (up && right) return {LineSprite::corner_right_down, 90};
    if (right && down) return {LineSprite::corner_right_down, 0};
    if (down && left) return {LineSprite::corner_right_down, 270};
    if (up && left) return {LineSprite::corner_right_down, 180};
    return {LineSprite::corner_right_down, 0};
}

}  // namespace tile_face
