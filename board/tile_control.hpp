#pragma once
// The scene component of one tile or frame piece. The board makes one per tile from a tile
// template, hands it the tile state it shows and later destroys it. It shows the face (text, or a
// line piece as a turned picture), the two indication frames the board colours after each
// verification, runs the tile's spin and slide tweens, forwards a press to the board, and leaves
// the look registry and the board's tile list when it is destroyed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/board_links.hpp"
#include "board/tile_face.hpp"
#include "engine/component.hpp"
#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "engine/mesh.hpp"
#include "engine/pointer.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/tween.hpp"
#include "model/tile_state.hpp"

class BoardObjectsControl;

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class TileControl : public engine::Cloneable<TileControl>, public engine::PointerHandler {
public:
    using IndicationType = ::IndicationType;
    using TilesList = std::shared_ptr<std::vector<TileControl*>>;

    static constexpr int32_t _tile_int_value_for_clear = -1;
    static constexpr int32_t _tile_int_value_for_seven = 6;
    // The eases a spin draws from, in this order.
    static const std::array<engine::Ease, 11> rotation_eases;

    void on_cloned(const engine::CloneMap& map) override;
    void on_destroy() override;

    void init(BoardObjectsControl* board_objects_control, model::TileReference tile_state, TileLooks* tiles_appearance,
              TileLookIdentifier tile_look_identifier, TilesList tiles_list, TileMeshType tile_mesh_type);
    void change_tile_state(model::TileReference new_tile_state);
    const model::TileReference& get_state_for_read_only() const { return _tile_state; }
    void change_look_identifier(TileLooks* tiles_appearance, TileLookIdentifier new_look_identifier);
    // Applies a composed look (the look composer's call), each field only where the look sets it.
    void change_appearance(ThemeAppearanceRef theme_appearance);
    // The per-identifier look (faces and tile-materials entries).
    void change_appearance(const TileAppearance& tile_appearance);
    // Body material and text colour of a tile no look has reached yet.
    void change_theme(const TileTheme& tile_theme);
    void update_default_color(engine::Color color);

    void indication_enable(IndicationType type, bool is_enable) { indication_enable(type, is_enable, _default_indication_color); }
    void indication_enable(IndicationType type, bool is_enable, engine::Color color);
    void indication_blink(IndicationType type, engine::Color color);
    engine::SpriteRenderer* get_indication_sprite_renderer(IndicationType type) const;
    void blink_color(engine::Color color) { indication_blink(IndicationType::outer, color); }
    void selection_enable(bool is_enable) { indication_enable(IndicationType::outer, is_enable, _color_selection); }
    bool can_be_select() const { return _can_be_selected; }
    bool can_indicate() const { return _can_indicate; }

    static engine::Ease rotation_random_ease();
    // The tile's spin: to its own angles plus random whole turns, or to the given angles; whole
    // turns, not the shortest way.
    engine::Tween tile_rotate_to_same(float duration, bool is_use_default_rotation, engine::Vector3 desired_rotation_vector,
                                      bool is_predefined_ease, engine::Ease predefined_ease,
                                      std::function<void()> callback_on_move_done);
    // Slides the tile to a local target with a punch of its scale; calls back at the end.
    void physical_slide(engine::Vector3 target_position, float motion_duration, std::function<void()> do_on_complete);
    void phusical_rotation() {}

    // Die operations: a tile shown as a die, turned so that its value faces the viewer.
    void update_die_mesh_and_rotation(const model::TileReference& old_tile_state, const model::TileReference& new_tile_state);
    engine::Vector3 random_rotation_for_tile() const;
    engine::Tween die_rotate(engine::Vector3 target_rotation, float duration, std::function<void()> callback_on_move_done);
    engine::Tween die_rotate_to(int32_t int_value, float duration, std::function<void()> callback_on_move_done);
    engine::Tween die_rotate_to_fast(int32_t int_value, float duration, std::function<void()> callback_on_move_done);
    static float random_round_angle(int32_t min, int32_t max);
    std::vector<engine::MaterialRef> init_dice_materials_if_needed(std::vector<engine::MaterialRef> materials,
                                                                   bool is_dice_material_changed) const;
    static DiceMeshType die_mesh_type_for_value(int32_t int_value);

    static void destroy(TileControl* tile_control);
    static bool is_destroyed(const TileControl* tile_control) { return !tile_control || tile_control->_is_marked_to_destroy; }

    // Pointer events of the tile's collider: a press and its release go to the board unless the
    // tile never moves or the board is solved.
    void on_pointer_press() override;
    void on_pointer_release() override;

    // Fields. Scene parts come with the template; the rest is set by code.
    bool _can_be_selected = false;
    bool _can_indicate = false;
    engine::SceneObject* _tile_game_object = nullptr;  // scene
    bool _is_marked_to_destroy = false;
    engine::TextRenderer* _text_label = nullptr;  // scene, optional
    BoardObjectsControl* _board_objects_control = nullptr;
    model::TileReference _tile_state;
    engine::Color _default_color{1, 1, 1, 1};
    engine::SpriteRef _sprite_line_corner_right_down;  // scene
    engine::SpriteRef _sprite_line_edge_down;          // scene
    engine::SpriteRef _sprite_line_horizontal;         // scene
    engine::SpriteRenderer* _face_picture_sprite_renderer = nullptr;  // scene
    engine::Transform* _face_picture_transform = nullptr;             // scene
    TileAppearance _tile_appearance;
    engine::MeshRenderer* _mesh_renderer = nullptr;                   // scene
    engine::SceneObject* _tile_mesh_game_object = nullptr;            // scene: the tile body
    // The look last applied; every tile (every copy of a template too) starts with its own, so
    // each has its own texture sub-type identifier.
    ThemeAppearanceRef _theme_appearance = std::make_shared<ThemeAppearance>();
    TileMeshType _tile_mesh_type = TileMeshType::None;
    engine::SpriteRenderer* _inner_frame = nullptr;  // scene
    engine::SpriteRenderer* _outer_frame = nullptr;  // scene
    engine::MeshFilter* _mesh_filter = nullptr;      // scene
    DiceMeshType _dice_mesh_type = DiceMeshType::None;
    ThemeDiceMeshes _theme_dice_meshes;
    TileLookIdentifier _tile_last_look_identifier;
    TileLooks* _tiles_appearance = nullptr;
    TilesList _tiles_list;
    engine::Color _color_selection{0.992f, 0.941f, 0.0f, 0.85f};
    engine::Color _default_indication_color{0.992f, 0.941f, 0.0f, 0.85f};
    bool _is_using_identifier_appearance = false;

private:
    void notify_about_rotation();
    engine::Tween rotate_body(engine::Vector3 target, float duration, engine::RotateMode mode, std::function<void()> callback);
    void set_face_text(const std::string& text);
    void show_line_picture();
    void tween_kill_any(bool is_complete);
};
