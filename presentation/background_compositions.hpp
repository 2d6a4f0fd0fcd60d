#pragma once
// The game's background compositions, as templates: night hills under a moon, dunes at dusk under a
// low sun, and a mountain ridge with pines. Each is authored for a camera size of 10 (its
// GameBackgroundAnimation scales it to the zoom): the sky covers the screen, the stars or clouds
// the upper half, the landscape bands the lower half, nearer bands lower on the screen.
#include <vector>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

std::vector<const engine::SceneObject*> build_background_compositions(engine::Scene& scene);
