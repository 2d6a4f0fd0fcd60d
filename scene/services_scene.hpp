#pragma once
// The platform services in the scene: their desktop stand-ins (the play-games service with its
// cloud folder, the share sheet with its outbox, the two analytics files) and the settings they
// take from the assets, connected to the service components of the registry.
#include <filesystem>

namespace engine {
class Scene;
}
class Components;
class LocalPlayGames;
class LocalShareSheet;
class Share;

struct ServicesScene {
    LocalPlayGames* play_games = nullptr;
    LocalShareSheet* share_sheet = nullptr;
    Share* share = nullptr;
};

// Once the registry's managers exist (the level flow too). An empty cloud folder takes the
// settings' one.
ServicesScene build_services_scene(engine::Scene& scene, Components& components, const std::filesystem::path& cloud_folder);
