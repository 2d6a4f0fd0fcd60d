/*
 * Drives one tile in the scene through its whole life: being copied from a template, set up,
 * dressed, animated, pressed and destroyed. init stores the board's links and passes the state to
 * change_tile_state, which writes the face and registers the tile with the look registry under its
 * look identifier. Looks come back through the change_appearance overloads, and once one has been
 * applied, change_theme no longer sets the body material or text colour. Spins, slides and frame
 * blinks are tweens bound to the tile's scene parts, so destroy has to finish them before the
 * objects go. The tile list is shared with the board and holds raw pointers, so a tile must leave
 * it before it dies.
 */
#include "board/tile_control.hpp"

#include <algorithm>

#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "engine/messenger.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/transform.hpp"

// rotation_random_ease indexes this table. The count 11 is repeated in the header, and with fewer
// entries the remaining slots would be zero-valued eases that a spin could still draw.
const std::array<engine::Ease, 11> TileControl::rotation_eases = {
    engine::Ease::out_back,  engine::Ease::out_bounce, engine::Ease::out_circ,  engine::Ease::out_cubic,
    engine::Ease::out_elastic, engine::Ease::out_expo, engine::Ease::flash,     engine::Ease::out_quad,
    engine::Ease::out_quart, engine::Ease::out_quint,  engine::Ease::out_sine,
};

// Right after copying, these pointers still name the template's parts; mapping them makes the copy
// change its own scene objects. A new scene pointer field needs a line here too, or the copy would
// draw on the template.
void TileControl::on_cloned(const engine::CloneMap& map) {
    _tile_game_object = map.map(_tile_game_object);
    _text_label = map.map(_text_label);
    _face_picture_sprite_renderer = map.map(_face_picture_sprite_renderer);
    _tile_mesh_game_object = map.map(_tile_mesh_game_object);
    _inner_frame = map.map(_inner_frame);
    _outer_frame = map.map(_outer_frame);
    _mesh_renderer = map.map(_mesh_renderer);
    _mesh_filter = map.map(_mesh_filter);
    // The transform is reached through its owning object: the object is mapped, then asked for its
    // transform.
    if (_face_picture_transform) _face_picture_transform = &map.map(&_face_picture_transform->object())->transform();
    // A copy is a new tile: its own look, its own identifier.
    _theme_appearance = std::make_shared<ThemeAppearance>();
}

// After destroy() the tile is already off the list, and std::erase then finds nothing to remove.
void TileControl::on_destroy() {
    // Destroyed with its object by something other than destroy(): still leave the board's list.
    if (_tiles_list) std::erase(*_tiles_list, this);
}

void TileControl::init(BoardObjectsControl* board_objects_control, model::TileReference tile_state,
                       TileLooks* tiles_appearance, TileLookIdentifier tile_look_identifier, TilesList tiles_list,
                       TileMeshType tile_mesh_type) {
    _board_objects_control = board_objects_control;
    _tile_last_look_identifier = tile_look_identifier;
    _tiles_appearance = tiles_appearance;
    _tiles_list = std::move(tiles_list);
    _tile_mesh_type = tile_mesh_type;
    if (tiles_appearance) _theme_dice_meshes = tiles_appearance->theme_dice_shape_get_current();
    // change_tile_state registers the tile using _tiles_appearance and _tile_last_look_identifier,
    // so both must be stored before this call.
    change_tile_state(std::move(tile_state));
    if (_tiles_list) _tiles_list->push_back(this);
}

void TileControl::change_tile_state(model::TileReference new_tile_state) {
    _tile_state = std::move(new_tile_state);
    if (!_tile_state || _tile_state->tile_value_is_border()) {
        // A border or missing state drops the stored identifier to -1. A tile set up with
        // identifier 2 and a border state is registered under -1, and a later ordinary state would
        // register it under -1 as well until change_look_identifier gives it another.
        change_look_identifier(_tiles_appearance, TileLookIdentifier{});
        return;
    }
    _can_be_selected = true;
    _can_indicate = true;
    set_face_text(tile_face::text_for(*_tile_state));
    if (_tile_state->tile_value_is_line()) show_line_picture();
    change_look_identifier(_tiles_appearance, _tile_last_look_identifier);
}

void TileControl::change_look_identifier(TileLooks* tiles_appearance, TileLookIdentifier new_look_identifier) {
    // The old identifier must be unregistered before it is overwritten, since it is the key the
    // tile was registered under. The new one arrives by value, so change_tile_state can pass the
    // stored field itself. During init this runs before the tile has ever been registered.
    if (tiles_appearance) tiles_appearance->tile_look_control_unregister(*this, _tile_last_look_identifier._look_identifier);
    _tile_last_look_identifier = new_look_identifier;
    if (tiles_appearance) tiles_appearance->tile_look_control_register(*this, _tile_last_look_identifier._look_identifier);
}

void TileControl::change_appearance(ThemeAppearanceRef theme_appearance) {
    if (!theme_appearance) return;
    _theme_appearance = std::move(theme_appearance);
    // Nothing in this class sets the flag back, so from the first look on, themes and the default
    // colour leave the body material and the face picture's colour alone.
    _is_using_identifier_appearance = true;
    const ThemeAppearance& look = *_theme_appearance;
    if (look._tile_meshes_is_set && _mesh_filter) {
        // A set but empty mesh is applied: the body then shows no mesh.
        engine::MeshRef mesh;
        // Half and Quarter take their own meshes; Full and None both take _tile_full.
        if (const ThemeTileMeshes* meshes = look._tile_meshes.get())
            mesh = _tile_mesh_type == TileMeshType::Quarter ? meshes->_tile_quarter
                   : _tile_mesh_type == TileMeshType::Half  ? meshes->_tile_half
                                                            : meshes->_tile_full;
        if (mesh != _mesh_filter->mesh()) _mesh_filter->set_mesh(std::move(mesh));
    }
    // Unlike the meshes, a set but empty materials entry changes nothing.
    if (look._tile_materials_is_set && look._tile_materials && _mesh_renderer) {
        engine::MaterialRef material;
        switch (_tile_mesh_type) {
            case TileMeshType::Full:
                // Without a looks component a full tile keeps its current material. A missing
                // state counts as movable.
                if (_tiles_appearance)
                    material = _tiles_appearance->generate_material_with_surface_and_immovable(
                        look._tile_materials->_regular, _tile_state && _tile_state->_is_immovable, look);
                break;
            case TileMeshType::Half:
            case TileMeshType::Quarter: material = look._tile_materials->_border; break;
            case TileMeshType::None: break;
        }
        if (material) _mesh_renderer->set_material(std::move(material));
    }
    // A set but empty image is applied too, and the renderer is switched on either way.
    if (look._face_image_is_set && _face_picture_sprite_renderer) {
        _face_picture_sprite_renderer->set_sprite(look._face_image);
        _face_picture_sprite_renderer->set_enabled(true);
    }
    // An empty colour holds no colour to show: the current one stays.
    if (look._face_color_is_set && look._face_color && _face_picture_sprite_renderer)
        _face_picture_sprite_renderer->set_color(look._face_color->_color);
    // Frame pieces stop here: they have taken mesh, material and face picture, but no text, font
    // or text colour.
    if (!_tile_state || _tile_state->tile_value_is_border()) return;
    if (_text_label) {
        if (look._text_color_is_set && look._text_color) _text_label->set_color(look._text_color->_color);
        // A set but empty font is applied: the text then shows without one.
        if (look._text_font_is_set) _text_label->set_font(look._text_font);
    }
    if (look._text_is_set) set_face_text(look._text);
}

void TileControl::change_appearance(const TileAppearance& tile_appearance) {
    _tile_appearance = tile_appearance;
    _is_using_identifier_appearance = true;
    if (_face_picture_sprite_renderer) {
        if (tile_appearance._is_use_image) _face_picture_sprite_renderer->set_sprite(tile_appearance._image);
        if (tile_appearance._is_use_face_color) _face_picture_sprite_renderer->set_color(tile_appearance._face_color);
    }
    // An empty material is skipped even when its use flag is set, so the body keeps the one it
    // has.
    if (tile_appearance._is_use_material && tile_appearance._material && _mesh_renderer)
        _mesh_renderer->set_material(tile_appearance._material);
    if (tile_appearance._is_use_text) set_face_text(tile_appearance._text);
    if (tile_appearance._is_use_text_color && _text_label) _text_label->set_color(tile_appearance._text_color);
}

void TileControl::change_theme(const TileTheme& tile_theme) {
    if (!_is_using_identifier_appearance) {
        if (_mesh_renderer && tile_theme._material) _mesh_renderer->set_material(tile_theme._material);
        if (_text_label) _text_label->set_color(tile_theme._text_color);
    }
    // The label's colour becomes the default, whether the theme has just written it or an earlier
    // look did. With a red theme and no look yet, label, default and face picture all end up red;
    // with a look, the label keeps its colour and only the stored default follows it.
    update_default_color(_text_label ? _text_label->color() : _default_color);
}

void TileControl::update_default_color(engine::Color color) {
    _default_color = color;
    if (_text_label) _text_label->set_color(color);
    if (!_is_using_identifier_appearance && _face_picture_sprite_renderer) _face_picture_sprite_renderer->set_color(color);
}

void TileControl::set_face_text(const std::string& text) {
    if (_text_label) _text_label->set_text(text);
}

// Needs a non-null _tile_state, which change_tile_state ensures by returning early. It also runs
// before the look is registered again there, so colours set here do not overwrite that look's.
void TileControl::show_line_picture() {
    if (_face_picture_sprite_renderer) _face_picture_sprite_renderer->set_color({1, 1, 1, 0.95f});
    const tile_face::LinePicture picture = tile_face::line_picture_for(*_tile_state);
    if (_face_picture_sprite_renderer) {
        switch (picture.sprite) {
            case tile_face::LineSprite::corner_right_down: _face_picture_sprite_renderer->set_sprite(_sprite_line_corner_right_down); break;
            case tile_face::LineSprite::edge_down: _face_picture_sprite_renderer->set_sprite(_sprite_line_edge_down); break;
            case tile_face::LineSprite::horizontal: _face_picture_sprite_renderer->set_sprite(_sprite_line_horizontal); break;
        }
        _face_picture_sprite_renderer->set_enabled(true);
    }
    if (_face_picture_transform) _face_picture_transform->set_rotation(engine::Quaternion::euler(0, 0, picture.angle));
}

void TileControl::indication_enable(IndicationType type, bool is_enable, engine::Color color) {
    engine::SpriteRenderer* frame = get_indication_sprite_renderer(type);
    if (!frame) return;
    // Hiding is done by zero alpha, not by disabling the renderer: (0.992, 0.941, 0, 0.85) is
    // written as (0.992, 0.941, 0, 0).
    if (!is_enable) color.a = 0.0f;
    frame->set_color(color);
}

void TileControl::indication_blink(IndicationType type, engine::Color color) {
    engine::SpriteRenderer* frame = get_indication_sprite_renderer(type);
    if (!frame) return;
    // An earlier fade still running would write the same alpha as the new one, so it is stopped
    // where it stands, without completing.
    engine::tween::kill(*frame, false);
    // The caller's alpha is replaced, so blinks start equally strong. The fade ends at zero alpha,
    // the same state indication_enable leaves when it hides a frame.
    color.a = 0.9f;
    frame->set_color(color);
    engine::tween::fade(*frame, 0.0f, 0.8f).set_ease(engine::Ease::in_expo);
}

engine::SpriteRenderer* TileControl::get_indication_sprite_renderer(IndicationType type) const {
    return type == IndicationType::inner ? _inner_frame : _outer_frame;
}

engine::Ease TileControl::rotation_random_ease() {
    // The draw must leave out its upper bound: with 11 entries, the valid indexes are 0 to 10.
    return rotation_eases[static_cast<size_t>(engine::random::range(0, static_cast<int32_t>(rotation_eases.size())))];
}

engine::Tween TileControl::tile_rotate_to_same(float duration, bool is_use_default_rotation,
                                               engine::Vector3 desired_rotation_vector, bool is_predefined_ease,
                                               engine::Ease predefined_ease, std::function<void()> callback_on_move_done) {
    // The callback is dropped here, so a caller waiting for it gets no call when the tile has no
    // object.
    if (!_tile_game_object) return {};
    engine::Vector3 target = desired_rotation_vector;
    if (is_use_default_rotation) {
        const engine::Vector3 current = _tile_game_object->transform().local_euler_angles();
        const float a = static_cast<float>(engine::random::range(0, 3));
        const float b = static_cast<float>(engine::random::range(0, 3));
        const float c = static_cast<float>(engine::random::range(0, 3));
        // Adding whole turns brings the tile back to the orientation it had. From (0, 0, 90) with
        // draws 1, 0 and 2 the target is (360, 0, 810), which looks the same as the start.
        target = current + engine::Vector3{a * 360.0f, b * 360.0f, c * 360.0f};
    }
    // A target of exactly zero sends no message, for example when the tile stands at zero and all
    // three draws are 0. The tween is still created and its callback still attached.
    if (!(target == engine::Vector3{0, 0, 0})) notify_about_rotation();
    engine::Tween tween =
        engine::tween::local_rotate(*_tile_game_object, target, duration, engine::RotateMode::fast_beyond_360);
    if (callback_on_move_done) tween.on_complete(std::move(callback_on_move_done));
    tween.set_ease(is_predefined_ease ? predefined_ease : rotation_random_ease());
    return tween;
}

// Dereferences _tile_game_object unchecked; the caller has to test it first.
void TileControl::notify_about_rotation() {
    engine::Messenger::default_instance().publish(EventTileRotating({_tile_game_object->transform().position()}));
}

void TileControl::physical_slide(engine::Vector3 target_position, float motion_duration,
                                 std::function<void()> do_on_complete) {
    if (!_tile_game_object) return;
    // The completion hangs on the move, not on the scale punch that runs beside it for the same
    // duration.
    engine::tween::local_move(*_tile_game_object, target_position, motion_duration)
        .set_ease(engine::Ease::out_expo)
        .on_complete(std::move(do_on_complete));
    engine::tween::punch_scale(*_tile_game_object, {0.25f, 0.25f, 0.25f}, motion_duration, 2, 0.3f)
        .set_ease(engine::Ease::out_back);
}

void TileControl::tween_kill_any(bool is_complete) {
    if (_inner_frame) engine::tween::kill(*_inner_frame, is_complete);
    if (_outer_frame) engine::tween::kill(*_outer_frame, is_complete);
    if (_tile_mesh_game_object) engine::tween::kill(*_tile_mesh_game_object, is_complete);
    if (_tile_game_object) engine::tween::kill(*_tile_game_object, is_complete);
}

void TileControl::destroy(TileControl* tile_control) {
    if (is_destroyed(tile_control)) return;
    // Marked first, so a tween completion that calls destroy again for this tile returns at once.
    tile_control->_is_marked_to_destroy = true;
    if (tile_control->_tiles_appearance)
        tile_control->_tiles_appearance->tile_look_control_unregister(*tile_control,
                                                                      tile_control->_tile_last_look_identifier._look_identifier);
    // The tile leaves the list before the completions run, so they no longer find it there.
    // Erasing invalidates iterators, so code that destroys tiles in a loop must not be iterating
    // over this same list.
    if (tile_control->_tiles_list) std::erase(*tile_control->_tiles_list, tile_control);
    // Completing the tweens runs their completions now, while the tile still exists.
    tile_control->tween_kill_any(true);
    // The object is fetched while the component is still intact, because the next step destroys
    // the component that holds the pointer.
    engine::SceneObject* object = tile_control->_tile_game_object ? tile_control->_tile_game_object : &tile_control->object();
    // The qualified name is needed because the static destroy of this class hides the inherited
    // one.
    tile_control->engine::Component::destroy();
    object->destroy();
}

void TileControl::on_pointer_press() {
    if (!_tile_state || _tile_state->_is_immovable || !_board_objects_control) return;
    if (_board_objects_control->_is_valid_solution) return;
    _board_objects_control->tile_on_mouse_down(_tile_state, *this);
}

void TileControl::on_pointer_release() {
    if (!_tile_state || _tile_state->_is_immovable || !_board_objects_control) return;
    // The conditions are tested afresh at release, so if the board becomes solved while the tile
    // is held, the board gets the press without its release.
    if (_board_objects_control->_is_valid_solution) return;
    _board_objects_control->tile_on_mouse_up(_tile_state, *this);
}
