/*
 * Assembles the board's objects in code: three tile templates, a background cell template, the
 * board with its background, the controls, and a view on the given camera. The templates come
 * first because the board control and the background keep pointers to them. The result carries
 * plain pointers to objects created through the scene, which the caller uses for further wiring. A
 * separate function gives the tile looks their post-processing volume and loads their themes.
 */
#include "presentation/board_scene.hpp"

#include <string>

#include "board/board_objects_control.hpp"
#include "board/mutation_system.hpp"
#include "board/tile_control.hpp"
#include "board/toss_drawer.hpp"
#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/material.hpp"
#include "engine/mesh.hpp"
#include "engine/post_processing.hpp"
#include "engine/pointer.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "presentation/board_background_control.hpp"
#include "presentation/board_view_control.hpp"
#include "presentation/tile_themes_content.hpp"
#include "presentation/tiles_appearance.hpp"

namespace {

constexpr const char* pictures = "pictures/board/";
// Drawing order: plate, cells, tile bodies, face pictures, texts, frames.
enum SortingOrder { plate = -3, background_cell = -2, body = 0, face_picture = 1, face_text = 2, frames = 3 };

// A picture of the board set, so that its 128 pixels are one local unit (one cell on a tile).
engine::SpriteRef board_sprite(const std::string& name, float pixels_per_unit = 128.0f) {
    // A texture that does not load gives a null sprite, so the renderer is still created and the
    // scene still gets built.
    engine::TextureRef texture = engine::load_texture(std::string(pictures) + name);
    return texture ? engine::Sprite::from_texture(texture, pixels_per_unit) : nullptr;
}

// The sprite may be null, as for the face picture, which has none when the template is made. The
// returned reference lets the caller keep or disable the renderer.
engine::SpriteRenderer& add_sprite(engine::SceneObject& object, engine::SpriteRef sprite, int order, engine::Color color) {
    auto& renderer = object.add_component<engine::SpriteRenderer>();
    renderer.set_sprite(std::move(sprite));
    renderer.set_sorting_order(order);
    renderer.set_color(color);
    return renderer;
}

// Makes one tile template: a root with the control and collider, and child objects for body, face
// picture, text and two frames. The control is handed pointers to these parts as they are made, so
// a part added here also needs its link set here. Shape, body picture and collider must agree, as
// nothing checks them against each other.
engine::SceneObject& make_tile_template(engine::Scene& scene, const std::string& name, engine::TileShape shape,
                                        const std::string& body_picture, engine::Vector2 collider) {
    engine::SceneObject& root = scene.create_template(name);
    auto& tile = root.add_component<TileControl>();
    // The collider sits on the root, so the scale and turn given to the body below do not affect
    // it. Its size is in cells: 1 by 1 for a full tile, 0.5 by 1 for an upright half.
    root.add_component<engine::Collider>()._size = collider;
    tile._tile_game_object = &root;

    // The body: the engine's tile shape (1.8 units a cell) brought to one local unit; a half piece
    // stands upright until the board turns it for a top or bottom edge.
    engine::SceneObject& body_object = scene.create_object("Body", &root);
    // A full shape 1.8 units wide becomes 1.8 / 1.8 = 1 local unit, the same width as a 128 pixel
    // picture at 128 pixels a unit.
    const float unit = 1.0f / 1.8f;
    body_object.transform().set_local_scale({unit, unit, 1});
    // Only the body child turns; the root keeps its rotation, so face picture, text and frames
    // stay level.
    if (shape == engine::TileShape::half) body_object.transform().set_local_euler_angles({0, 0, 90});
    auto& filter = body_object.add_component<engine::MeshFilter>();
    filter.set_mesh(engine::Mesh::tile(shape));
    auto& renderer = body_object.add_component<engine::MeshRenderer>();
    // Created on each call, so every template has its own material and can carry its own body
    // picture.
    auto material = std::make_shared<engine::Material>(engine::Shader{"smooth_with_textures"});
    material->set_color("ColorBase", engine::Color::white());
    material->set_texture("TextureBase", engine::load_texture(std::string(pictures) + body_picture));
    renderer.set_material(material);
    renderer._sorting_order = SortingOrder::body;
    tile._tile_mesh_game_object = &body_object;
    tile._mesh_filter = &filter;
    tile._mesh_renderer = &renderer;

    engine::SceneObject& face_object = scene.create_object("FacePicture", &root);
    auto& face = add_sprite(face_object, nullptr, SortingOrder::face_picture, engine::Color::white());
    // Starts hidden because it has no sprite yet; the control holds the renderer and can show it
    // later.
    face.set_enabled(false);
    tile._face_picture_sprite_renderer = &face;
    tile._face_picture_transform = &face_object.transform();
    // The three line pictures are only stored on the control; no renderer receives them here.
    tile._sprite_line_corner_right_down = board_sprite("line_corner_right_down.png");
    tile._sprite_line_edge_down = board_sprite("line_edge_down.png");
    tile._sprite_line_horizontal = board_sprite("line_horizontal.png");

    auto& text = scene.create_object("Text", &root).add_component<engine::TextRenderer>();
    text.set_font(engine::load_font("fonts/DejaVuSans-Bold.ttf"));
    text._font_size = 0.55f;
    text._sorting_order = SortingOrder::face_text;
    tile._text_label = &text;
    tile.update_default_color({0.23f, 0.17f, 0.12f, 1});

    // Both frames start with alpha 0: they are enabled but invisible until their colour is given
    // some opacity. They share the highest sorting order, above the text.
    tile._inner_frame = &add_sprite(scene.create_object("InnerFrame", &root), board_sprite("indication_inner.png"),
                                    SortingOrder::frames, {1, 1, 1, 0});
    tile._outer_frame = &add_sprite(scene.create_object("OuterFrame", &root), board_sprite("indication_outer.png"),
                                    SortingOrder::frames, {1, 1, 1, 0});
    return root;
}

}  // namespace

// The registry pointer is stored as given, without being read here. The camera's object gains a
// view component, so a second call with the same camera would add another.
BoardSceneParts build_board_scene(engine::Scene& scene, engine::Camera& camera, BoardRegistry* registry) {
    BoardSceneParts parts;
    engine::SceneObject& full = make_tile_template(scene, "TileFull", engine::TileShape::full, "tile_full.png", {1, 1});
    engine::SceneObject& half = make_tile_template(scene, "TileHalf", engine::TileShape::half, "frame_half.png", {0.5f, 1});
    engine::SceneObject& quarter =
        make_tile_template(scene, "TileQuarter", engine::TileShape::quarter, "frame_quarter.png", {0.5f, 0.5f});

    engine::SceneObject& cell = scene.create_template("BackgroundCell");
    add_sprite(cell, board_sprite("background_cell.png"), SortingOrder::background_cell, engine::Color::white());

    parts.board_object = &scene.create_object("Board");
    // Under the board and slightly behind it, so the cells share the tiles' local space.
    engine::SceneObject& background_object = scene.create_object("BoardBackground", parts.board_object);
    // The offset is on the parent of the plate, so the plate moves back with it. What covers what
    // among the sprites is set by their sorting orders, plate below cells.
    background_object.transform().set_local_position({0, 0, 0.5f});
    engine::SceneObject& whole = scene.create_object("BoardPlate", &background_object);
    // 64 pixels at 200 a unit: the plate measures 0.32 units at scale 1.
    auto& plate = add_sprite(whole, board_sprite("board_plate.png", 200.0f), SortingOrder::plate, engine::Color::white());
    // Hidden at first, since no board is filled yet.
    plate.set_enabled(false);
    // The control sits on the board's child, and the plate is a child of that object in turn, so
    // moving the board carries both along. The plate's 64 / 200 = 0.32 units match the control's
    // initial size; changing the picture or its pixels per unit means changing that pair too.
    parts.background = &background_object.add_component<BoardBackgroundControl>();
    parts.background->_background_cell_template = &cell;
    parts.background->_background_whole_transform = &whole.transform();
    parts.background->_background_whole_sprite_renderer = &plate;

    // The rules live on an object of their own, apart from the board object that is the parent of
    // the background. The board control reaches the latter through its transform.
    engine::SceneObject& control = scene.create_object("BoardObjectsControl");
    parts.mutation_system = &control.add_component<MutationSystem>();
    parts.board_objects_control = &control.add_component<BoardObjectsControl>();
    BoardObjectsControl& board = *parts.board_objects_control;
    board._components = registry;
    board._tile_template_full = &full;
    board._tile_template_half = &half;
    board._tile_template_quarter = &quarter;
    board._board_transform = &parts.board_object->transform();
    board._board_background_control = parts.background;
    board._mutation_system = parts.mutation_system;
    // The drawer stands beside the board; nothing initialises it or binds a toss button to it.
    board._toss_drawer = &scene.create_object("TossDrawer").add_component<TossDrawer>();

    parts.view = &camera.object().add_component<BoardViewControl>();
    parts.view->_camera = &camera;
    return parts;
}

// Expects looks to be attached to an object already, as the volume is added to that same object.
// The volume is linked before the themes are loaded into looks.
void build_tile_looks(TilesAppearance& looks) {
    looks._post_processing = &looks.object().add_component<engine::PostProcessingVolume>();
    tile_themes_content_load(engine::assets::path("themes/tile_themes.json"), looks);
}
