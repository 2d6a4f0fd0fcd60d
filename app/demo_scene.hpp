#pragma once
// A small demo until the game scene exists: tiles drawn from materials (one over-bright, one with
// a tiled overlay), border pieces as sprites, a text with "×", "♫" and an accent, a tile that a
// tween moves back and forth, and particles where a tile is pressed; exercises every part of a
// back end.
#include <vector>

#include "engine/pointer.hpp"
#include "engine/scene.hpp"

class DemoTile : public engine::Cloneable<DemoTile>, public engine::PointerHandler {
public:
    void on_pointer_press() override;
    int _presses = 0;
    engine::SceneObject* _burst_template = nullptr;
};

struct DemoScene {
    engine::Camera* camera = nullptr;
    std::vector<DemoTile*> tiles;  // red, yellow, blue, then the moving green one
};

// Builds the demo into an empty scene (not started).
DemoScene build_demo_scene(engine::Scene& scene);
