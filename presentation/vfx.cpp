/*
 * Answers four board messages by copying a particle template to each position they carry. At
 * start-up the authored rows are grouped by kind in a map and one handler is subscribed per
 * message. A handler only picks the kind and passes the positions on to generate_effect, which
 * draws the row and makes the copies. The map holds copies of the rows, so later edits to the
 * authored table do not reach it.
 */
#include "presentation/vfx.hpp"

#include "board/board_messages.hpp"
#include "engine/particle_emitter.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"

void VFX::init() {
    // Rows are appended, so running this twice would list each row twice under its kind.
    for (const VFXExternalData& row : _external_effects_data) _effects_map_by_name[row._vfx_external].push_back(row);
    subscribe_message<EventTileTouched>([this](const EventTileTouched& m) { on_tile_touched(m); });
    subscribe_message<EventTileEndMoving>([this](const EventTileEndMoving& m) { on_tile_end_moving(m); });
    subscribe_message<EventTileDestroy>([this](const EventTileDestroy& m) { on_tile_destroy(m); });
    subscribe_message<EventWin>([this](const EventWin& m) { on_win(m); });
}

void VFX::on_tile_touched(const EventTileTouched& message) { generate_effect(VFXExternal::Explosion, message._positions); }
void VFX::on_tile_end_moving(const EventTileEndMoving& message) { generate_effect(VFXExternal::Smoke, message._positions); }
void VFX::on_tile_destroy(const EventTileDestroy& message) { generate_effect(VFXExternal::Destroy, message._positions); }
void VFX::on_win(const EventWin& message) { generate_effect(VFXExternal::Confetti, message._positions); }

void VFX::generate_effect(VFXExternal kind, const std::vector<engine::Vector3>& positions) {
    const auto found = _effects_map_by_name.find(kind);
    // A kind without rows is allowed and simply shows nothing.
    if (found == _effects_map_by_name.end() || found->second.empty()) return;
    const std::vector<VFXExternalData>& rows = found->second;
    // One template per message, drawn even when the message carries no position.
    const VFXExternalData& row = rows[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(rows.size())))];
    if (row._effect_template == nullptr) return;
    for (const engine::Vector3& p : positions) {
        engine::SceneObject& copy =
            scene().instantiate_world(*row._effect_template, &object(), p + _effects_position_offset, row._default_rotation);
        if (!row._replace_base_color) continue;
        // Drawn once per copy, outside the emitter loop, so all emitters of one copy share a
        // colour while the next position gets a new one.
        const float h = engine::random::value();
        const float s = engine::random::value();
        const float v = engine::random::value();
        const engine::Color color = engine::Color::hsv_to_rgb(h, s, v);
        for (engine::ParticleEmitter* emitter : copy.get_components_in_children<engine::ParticleEmitter>(true))
            emitter->set_start_color({color.r, color.g, color.b, 1.0f});
    }
}
