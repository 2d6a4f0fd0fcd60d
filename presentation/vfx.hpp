#pragma once
// Particle effects on the board's messages: a burst where a tile is touched, smoke where a tile comes
// to rest, a destruction effect and confetti when the board is solved. The effects are templates
// grouped by kind; each message draws one template of its kind and copies it at every position it
// carries, 2 units nearer the camera. The copies play by themselves and remove themselves when they
// end (their template's emitters say so); this component never destroys them.
#include <map>
#include <vector>

#include "board/board_links.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class SceneObject;
class Light;
}  // namespace engine
class EventTileTouched;
class EventTileEndMoving;
class EventTileDestroy;
class EventWin;

class VFX : public engine::Component, public BoardEffects {
public:
    enum class VFXExternal : int { Explosion = 0, Smoke = 1, Destroy = 2, Confetti = 3 };

    // One authored row: a template of a kind, whether each copy gets a random start colour, and the
    // copies' rotation (Euler degrees).
    struct VFXExternalData {
        VFXExternal _vfx_external = VFXExternal::Explosion;
        engine::SceneObject* _effect_template = nullptr;
        bool _replace_base_color = false;
        engine::Vector3 _default_rotation;
    };

    engine::Vector3 _effects_position_offset{0.0f, 0.0f, -2.0f};
    std::vector<VFXExternalData> _external_effects_data;
    std::map<VFXExternal, std::vector<VFXExternalData>> _effects_map_by_name;

    // Groups the table by kind and starts hearing the board's messages (once, from the board's
    // start-up).
    void init() override;
    void generate_effect(VFXExternal kind, const std::vector<engine::Vector3>& positions);

    // The board's messages, each answered with the effect of its kind.
    void on_tile_touched(const EventTileTouched& message);
    void on_tile_end_moving(const EventTileEndMoving& message);
    void on_tile_destroy(const EventTileDestroy& message);
    void on_win(const EventWin& message);
};

// Holds the scene's light; nothing moves or changes it.
class LightControl : public engine::Component {
public:
    engine::Light* _light = nullptr;
};
