// A tile shown as a die: the die mesh follows the value, and the body turns so that the value faces
// the viewer. Defined for the values -1 (blank) to 6 (sevens); any other value is shown unturned.
#include <array>
#include <vector>

#include "board/board_messages.hpp"
#include "board/tile_control.hpp"
#include "engine/messenger.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

namespace {

using engine::Vector3;

// Indexed by the die value, 0 to 5. Each row lists body angles in degrees that show that value,
// and rows differ in length, so a draw has to go by the row's own size.
const std::array<std::vector<Vector3>, 6> face_to_rotation = {{
    {{180, 0, 0}, {180, 0, 90}, {180, 0, 180}, {180, 0, 270}},
    {{90, 90, 90}, {270, 90, 90}},
    {{90, 270, 0}, {270, 270, 0}},
    {{0, 90, 0}, {90, 90, 0}, {180, 90, 0}, {270, 90, 0}},
    {{0, 90, 270}, {90, 90, 270}, {180, 90, 270}, {270, 90, 270}},
    {{0, 0, 90}, {0, 0, 270}},
}};

const std::vector<Vector3> sevens_rotations = {{0, 0, 180}, {270, 90, 0}, {0, 180, 0},
                                               {270, 270, 0}, {270, 0, 0}, {270, 270, 270}};

// The list must not be empty. The draw relies on range leaving out its upper bound: six entries
// give indexes 0 to 5.
Vector3 draw_from(const std::vector<Vector3>& list) {
    return list[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(list.size())))];
}

// Null for a value without a row, such as -1 or 6, so each caller needs a fallback.
const std::vector<Vector3>* faces_of(int32_t value) {
    return value >= 0 && value < static_cast<int32_t>(face_to_rotation.size()) ? &face_to_rotation[static_cast<size_t>(value)]
                                                                              : nullptr;
}

}  // namespace

DiceMeshType TileControl::die_mesh_type_for_value(int32_t int_value) {
    if (int_value == _tile_int_value_for_clear) return DiceMeshType::Blank;
    if (int_value == _tile_int_value_for_seven) return DiceMeshType::Sevens;
    if (int_value >= 0 && int_value <= 5) return DiceMeshType::Regular;
    return DiceMeshType::None;
}

// A null new state changes nothing. The angles come from random_rotation_for_tile, which reads
// _tile_state and not new_tile_state, so _tile_state must already hold the new state, or a regular
// die turns to the old value.
void TileControl::update_die_mesh_and_rotation(const model::TileReference& old_tile_state,
                                               const model::TileReference& new_tile_state) {
    if (!new_tile_state) return;
    const DiceMeshType new_type = die_mesh_type_for_value(new_tile_state->_tile_int_value);
    // The mesh follows the kind of die, not the value: 3 to 5 keeps the regular mesh, 5 to 6 swaps
    // in the sevens mesh. A null old state counts as a change.
    if (!old_tile_state || die_mesh_type_for_value(old_tile_state->_tile_int_value) != new_type) {
        _dice_mesh_type = new_type;
        engine::MeshRef mesh = new_type == DiceMeshType::Sevens  ? _theme_dice_meshes._dice_sevens
                               : new_type == DiceMeshType::Blank ? _theme_dice_meshes._dice_blank
                                                                 : _theme_dice_meshes._dice_regular;
        if (_mesh_filter && mesh) _mesh_filter->set_mesh(std::move(mesh));
    }
    // Needed even when the mesh stays, since regular values share one mesh and differ only in the
    // turn.
    if (_tile_mesh_game_object) _tile_mesh_game_object->transform().set_local_euler_angles(random_rotation_for_tile());
}

engine::Vector3 TileControl::random_rotation_for_tile() const {
    switch (_dice_mesh_type) {
        case DiceMeshType::Sevens: return draw_from(sevens_rotations);
        case DiceMeshType::Regular: {
            const auto* faces = _tile_state ? faces_of(_tile_state->_tile_int_value) : nullptr;
            return faces ? draw_from(*faces) : Vector3{};
        }
        case DiceMeshType::Blank: {
            // Zero to three quarter turns per axis: draws of 1, 3 and 0 give {90, 270, 0}.
            const float x = static_cast<float>(engine::random::range(0, 4)) * 90.0f;
            const float y = static_cast<float>(engine::random::range(0, 4)) * 90.0f;
            const float z = static_cast<float>(engine::random::range(0, 4)) * 90.0f;
            return {x, y, z};
        }
        case DiceMeshType::None: break;
    }
    return {};
}

// The callback hangs on the tween, so without a body object it does not run and the caller gets an
// empty tween, to be tested before use. The notification comes before that check and is skipped
// for a zero target.
engine::Tween TileControl::rotate_body(engine::Vector3 target, float duration, engine::RotateMode mode,
                                       std::function<void()> callback) {
    if (!(target == Vector3{0, 0, 0})) notify_about_rotation();
    if (!_tile_mesh_game_object) return {};
    engine::Tween tween = engine::tween::local_rotate(*_tile_mesh_game_object, target, duration, mode);
    if (callback) tween.on_complete(std::move(callback));
    return tween;
}

engine::Tween TileControl::die_rotate(engine::Vector3 target_rotation, float duration,
                                      std::function<void()> callback_on_move_done) {
    return rotate_body(target_rotation, duration, engine::RotateMode::fast_beyond_360, std::move(callback_on_move_done));
}

// Takes the face from the argument, not from the tile's state. A value outside 0 to 5 has no row
// and turns the body to zero.
engine::Tween TileControl::die_rotate_to(int32_t int_value, float duration, std::function<void()> callback_on_move_done) {
    const auto* faces = faces_of(int_value);
    const Vector3 target = faces ? draw_from(*faces) : Vector3{};
    return rotate_body(target, duration, engine::RotateMode::fast, std::move(callback_on_move_done));
}

// The value argument is not read: the face comes from the tile's own state and mesh type, so set
// those first. Whole turns leave the resting face as drawn: {90, 270, 0} plus 2, 1 and 3 turns is
// {810, 630, 1080}.
engine::Tween TileControl::die_rotate_to_fast(int32_t, float duration, std::function<void()> callback_on_move_done) {
    Vector3 target = random_rotation_for_tile();
    target.x += random_round_angle(1, 4);
    target.y += random_round_angle(1, 4);
    target.z += random_round_angle(1, 4);
    return rotate_body(target, duration, engine::RotateMode::fast_beyond_360, std::move(callback_on_move_done));
}

float TileControl::random_round_angle(int32_t min, int32_t max) {
    return static_cast<float>(engine::random::range(min, max)) * 360.0f;
}

// With the flag set the given list comes back as it is, keeping edits already made to it.
// Otherwise a new list is filled from the renderer's shared materials, and the given list only
// limits how many are copied; slots beyond that stay empty.
std::vector<engine::MaterialRef> TileControl::init_dice_materials_if_needed(std::vector<engine::MaterialRef> materials,
                                                                            bool is_dice_material_changed) const {
    if (is_dice_material_changed) return materials;
    // Eight slots: six regular sides, the corners and the dots.
    std::vector<engine::MaterialRef> slots(8);
    if (_mesh_renderer) {
        const auto& shared = _mesh_renderer->shared_materials();
        for (size_t i = 0; i < materials.size() && i < slots.size() && i < shared.size(); ++i) slots[i] = shared[i];
    }
    return slots;
}
