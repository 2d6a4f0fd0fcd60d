#pragma once
// The drawn face of a tile, as the tile component changes it: the face text, the line picture and
// whether the face picture shows. The scene supplies it over the engine's text and sprite
// components; the colours go through the engine's colour holders directly.
#include <string>

#include "board/tile_face.hpp"

class TileFaceView {
public:
    virtual ~TileFaceView() = default;
    virtual void set_face_text(const std::string& text) = 0;
    virtual void set_face_line_sprite(tile_face::LineSprite sprite) = 0;
    virtual void set_face_picture_enabled(bool enabled) = 0;
};
