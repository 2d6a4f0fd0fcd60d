#pragma once
// The authored scene, in code: the game's objects and components, every reference between them,
// and the content they are given (the level packs, sounds and songs). Building it changes nothing
// outside the scene but the song store's loader, which it installs and gives up when it goes;
// start() runs the components' start-up, the composition root last.
#include <filesystem>

#include "engine/audio_clip_loader.hpp"
#include "flow/components.hpp"
#include "flow/level_pack_file.hpp"
#include "scene/services_scene.hpp"

namespace engine {
class Scene;
}

struct GameSceneOptions {
    // The desktop cloud's folder; empty: the one the services' settings name.
    std::filesystem::path cloud_folder;
};

class GameScene {
public:
    // Builds the scene in `scene`; the level packs are read from the assets folder.
    explicit GameScene(engine::Scene& scene, const GameSceneOptions& options = {});
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void start();

    Components& components() { return *_components; }
    // The services' desktop stand-ins and the share component (nothing in the game calls it).
    const ServicesScene& services() const { return _services; }
    engine::Scene& scene() { return _scene; }

private:
    void build_managers();
    void build_level_flow();
    void load_level_packs(flow::LevelCatalogue catalogue);

    engine::Scene& _scene;
    Components* _components = nullptr;
    ServicesScene _services;
    engine::AudioClipLoader _clip_loader;
};
