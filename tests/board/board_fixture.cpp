/*
 * Builds a small board scene without a window for the tests that derive from the fixture, and
 * takes it down again. SetUp creates the templates, board objects and mutation queue by hand,
 * links them with raw pointers, subscribes the recorders and then starts the scene. A test then
 * calls create_board, acts on the board, steps the back end to let time pass and reads the outcome
 * through the query helpers. The scene owns the objects, so the raw pointers are good until
 * TearDown. The messenger and the log are shared between tests, so SetUp and TearDown put them
 * back in a known state.
 */
#include "board_fixture.hpp"

#include "engine/mesh.hpp"

namespace board_test {

// Flattens the rows into one list, row after row. The width comes from the first row alone, so a
// row of another length would shift the cells after it. No rows give a 0 by 0 board.
model::BoardDataForLevel board_data_from_rows(const std::vector<std::vector<std::string>>& rows) {
    model::BoardDataForLevel data;
    data._vertical_size = static_cast<int32_t>(rows.size());
    data._horizontal_size = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    for (const auto& row : rows)
        for (const auto& cell : row) data._board_data.push_back(cell);
    return data;
}

// Fits messages that have a _positions member; the two without one are subscribed by hand in
// SetUp. The callback captures this, so it must be gone before the fixture is, which the reset in
// TearDown ensures.
template <typename M>
void BoardFixture::record() {
    engine::Messenger::default_instance().subscribe<M>(
        [this](const M& m) { messages.push_back({std::type_index(typeid(M)), m._positions}); });
}

void BoardFixture::SetUp() {
    // Subscriptions and captured lines left by an earlier test would otherwise show up in this
    // one's results.
    engine::Messenger::default_instance().reset();
    engine::log::clear_capture();
    engine::log::set_stderr_enabled(false);
    scene = std::make_unique<engine::Scene>();

    auto& camera_object = scene->create_object("Camera");
    camera_object.transform().set_position({0, 0, -10});
    auto& camera = camera_object.add_component<engine::Camera>();
    camera.set_orthographic_size(12);
    scene->set_main_camera(&camera);

    auto& full = make_tile_template("TileFull");
    auto& half = make_tile_template("TileHalf");
    auto& quarter = make_tile_template("TileQuarter");
    auto& cell_template = scene->create_template("BackgroundCell");

    board_object = &scene->create_object("Board");
    auto& background_object = scene->create_object("Background", board_object);
    whole_sprite = &scene->create_object("Whole", &background_object);
    auto& whole_renderer = whole_sprite->add_component<engine::SpriteRenderer>();
    background = &background_object.add_component<BoardBackgroundControl>();
    background->_background_cell_template = &cell_template;
    background->_background_whole_transform = &whole_sprite->transform();
    background->_background_whole_sprite_renderer = &whole_renderer;

    auto& control_object = scene->create_object("BoardControl");
    mutations = &control_object.add_component<MutationSystem>();
    board = &control_object.add_component<BoardObjectsControl>();
    // The registry points at fixture members, which outlive the scene that TearDown destroys.
    registry._looks = &looks;
    registry._counter = &counter;
    board->_components = &registry;
    board->_tile_template_full = &full;
    board->_tile_template_half = &half;
    board->_tile_template_quarter = &quarter;
    board->_board_transform = &board_object->transform();
    board->_board_background_control = background;
    board->_mutation_system = mutations;

    record<EventTileTouched>();
    record<EventTileEndMoving>();
    record<EventTileRotating>();
    record<EventWin>();
    auto& messenger = engine::Messenger::default_instance();
    messenger.subscribe<BoardCreated>([this](const BoardCreated& m) {
        board_sizes.push_back(m._board_size);
        // This message carries a size and no positions, so messages keeps its place in the order
        // and board_sizes its value.
        messages.push_back({std::type_index(typeid(BoardCreated)), {}});
    });
    messenger.subscribe<LightPlaceUpdate>([this](const LightPlaceUpdate& m) {
        light_places.push_back(m._position);
        messages.push_back({std::type_index(typeid(LightPlaceUpdate)), {m._position}});
    });

    // Starting comes after the links and subscriptions, so that start-up code finds them in place.
    scene->start();
    backend = std::make_unique<engine::HeadlessBackend>(*scene);
    // Count verifications: wrap the queue's callback around the board's.
    auto inner = mutations->_on_mutated_callback;
    // inner is a copy taken after the start, so the wrapper calls the earlier callback and not
    // itself.
    mutations->_on_mutated_callback = [this, inner] {
        ++verifications;
        inner();
    };
}

void BoardFixture::TearDown() {
    // The back end was built on a reference to the scene, so it has to go first.
    backend.reset();
    scene.reset();
    engine::Messenger::default_instance().reset();
    engine::log::set_stderr_enabled(true);
}

// The three templates get the same parts here and differ in name. Their starting values make later
// changes visible: frames at alpha 0, the face picture switched off, and a label text that tells
// an untouched face from a blank one.
engine::SceneObject& BoardFixture::make_tile_template(const std::string& name) {
    auto& root = scene->create_template(name);
    auto& tile = root.add_component<TileControl>();
    root.add_component<engine::Collider>();
    auto& inner = scene->create_object("InnerFrame", &root).add_component<engine::SpriteRenderer>();
    auto& outer = scene->create_object("OuterFrame", &root).add_component<engine::SpriteRenderer>();
    inner._color = outer._color = {1, 1, 1, 0};
    auto& face_object = scene->create_object("FacePicture", &root);
    auto& face = face_object.add_component<engine::SpriteRenderer>();
    face.set_enabled(false);
    auto& text = scene->create_object("Text", &root).add_component<engine::TextRenderer>();
    text.set_text("unset");
    auto& body = scene->create_object("Body", &root);
    tile._mesh_filter = &body.add_component<engine::MeshFilter>();
    tile._mesh_renderer = &body.add_component<engine::MeshRenderer>();
    tile._tile_mesh_game_object = &body;
    tile._tile_game_object = &root;
    tile._inner_frame = &inner;
    tile._outer_frame = &outer;
    tile._face_picture_sprite_renderer = &face;
    tile._face_picture_transform = &face_object.transform();
    tile._text_label = &text;
    // The templates share the fixture's three sprites, so a test can identify a tile's picture by
    // comparing references.
    tile._sprite_line_corner_right_down = line_corner;
    tile._sprite_line_edge_down = line_edge;
    tile._sprite_line_horizontal = line_straight;
    return root;
}

void BoardFixture::create_board(const std::vector<std::vector<std::string>>& rows, int32_t seed) {
    // The source must be replaced before the build asks for a seed. The lambda outlives this call,
    // so it holds the seed by value.
    board->_random_seed_source = [seed] { return seed; };
    // Difficulty 0 maps to -3 shuffle steps, so no random slides are made and an unsolved layout
    // stays as written.
    board->difficulty_change(0.0f);
    board->board_create(board_data_from_rows(rows), GameMode{}, 0);
}

std::string BoardFixture::value_at(int h, int v) const {
    const auto& tile = board->_board_data._board_logical_state.board_get_tile(h, v);
    // The marker keeps a cell without a tile apart from a tile that serializes to an empty text.
    return tile ? tile->serialize() : "<none>";
}

engine::Vector3 BoardFixture::cell_world(int h, int v) const {
    return board->offset_in_board_to_world_position(BoardObjectsControl::position_in_board_to_local_position({h, v}));
}

int BoardFixture::count(std::type_index type) const {
    int n = 0;
    for (const auto& m : messages) n += m.type == type;
    return n;
}

std::vector<std::type_index> BoardFixture::types() const {
    std::vector<std::type_index> out;
    for (const auto& m : messages) out.push_back(m.type);
    return out;
}

}  // namespace board_test
