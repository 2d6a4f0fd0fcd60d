#pragma once
// What the board tells the rest of the game, on the default messenger. Every message is published
// on the main thread, so subscribers run before the publish returns; they get the message itself
// and must not keep or change its lists. The board never listens to its own messages.
#include <utility>
#include <vector>

#include "engine/math.hpp"

// Base of the tile messages: world positions where something happened.
class VFXEvent {
public:
    explicit VFXEvent(std::vector<engine::Vector3> positions) : _positions(std::move(positions)) {}
    std::vector<engine::Vector3> _positions;
};

// A touch set a tile in motion: the touched tile's position before it moves.
class EventTileTouched : public VFXEvent {
public:
    using VFXEvent::VFXEvent;
};

// A tile (or two swapped tiles) reached its target.
class EventTileEndMoving : public VFXEvent {
public:
    using VFXEvent::VFXEvent;
};

// A tile starts a spin.
class EventTileRotating : public VFXEvent {
public:
    using VFXEvent::VFXEvent;
};

// A tile is destroyed. Listened to by effects and sounds; the board never sends it.
class EventTileDestroy : public VFXEvent {
public:
    using VFXEvent::VFXEvent;
};

// The board is solved: (0, board centre height, -3).
class EventWin : public VFXEvent {
public:
    using VFXEvent::VFXEvent;
};

// Once per built board: its width and height in world units (1.8 per cell, frame included).
class BoardCreated {
public:
    explicit BoardCreated(std::pair<float, float> board_size) : _board_size(board_size) {}
    std::pair<float, float> _board_size;
};

// Where a light over the board would go; nothing listens yet.
class LightPlaceUpdate {
public:
    LightPlaceUpdate(float x, float y, float z) : _position(x, y, z) {}
    engine::Vector3 _position;
};
