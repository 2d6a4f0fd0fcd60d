#pragma once
// The authored scene, in code: the game's objects and components, every reference between them,
// and the content they are given (the level packs). Building it changes nothing outside the scene;
// start() runs the components' start-up, the composition root last.
#include <memory>

#include "flow/components.hpp"

namespace engine {
class Scene;
}
class PersistentDataController;

class GameScene {
public:
    // Builds the scene in `scene`; the level packs are read from the assets folder.
    explicit GameScene(engine::Scene& scene);
    ~GameScene();

    void start();
    // Until the windows exist the game opens straight on a level: the last played pack's, by the
    // same rule as the main menu's play button.
    void start_last_played_pack();

    Components& components() { return *_components; }
    engine::Scene& scene() { return _scene; }

private:
    void build_managers();
    void build_level_flow();
    void load_level_packs();

    engine::Scene& _scene;
    Components* _components = nullptr;
    // The saved data is no scene component; the scene keeps it for as long as it lives.
    std::unique_ptr<PersistentDataController> _persistent_data_controller;
};
