#include "presentation/picture_options.hpp"

#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/transform.hpp"
#include "engine/ui_graphic.hpp"
#include "engine/ui_rect_transform.hpp"
#include "presentation/scenery_pictures.hpp"
#include "presentation/shuffler.hpp"

namespace {

constexpr float game_picture_width = 14.0f;   // 1400 pixels at 100 a unit
constexpr float game_picture_height = 4.0f;

struct GamePicture {
    const char* picture;
    engine::Color ground;  // the picture's bottom rows, continued by the extension
};

// The ground colours are the ones tools/scenery gives the pictures' bottom rows.
constexpr GamePicture game_pictures[] = {
    {"game/rooftops", {0x12 / 255.0f, 0x16 / 255.0f, 0x24 / 255.0f, 1}},
    {"game/pines", {0x0f / 255.0f, 0x1a / 255.0f, 0x1f / 255.0f, 1}},
    {"game/harbour", {0x0f / 255.0f, 0x18 / 255.0f, 0x29 / 255.0f, 1}},
    {"game/orchard", {0x12 / 255.0f, 0x1e / 255.0f, 0x1b / 255.0f, 1}},
};

// Under the board at every zoom: the shifted position grows with the square of the zoom's size
// adjustment, which keeps the picture's top edge below the board from the smallest board to the
// largest, with a small random sideways shift.
Shuffler::SpriteAndTransform game_option(const GamePicture& picture) {
    Shuffler::SpriteAndTransform option;
    option._sprite = scenery::sprite(picture.picture, 100, {0.5f, 1.0f});
    option._basic_transform.position = {0.0f, -3.2f, 4.0f};
    option._basic_transform.scale = {1, 1, 1};
    option._scrollable._is_scrollable = true;
    option._scrollable._x = {true, -0.3f, 0.3f};
    option._extension_color.push_back({{0, -1, 0}, picture.ground});
    return option;
}

// Per game mode, the levels whose picture is fixed by the table; the later levels of every pack
// draw theirs from the clock.
Shuffler::SeedsMemory game_seed_table() {
    Shuffler::SeedsMemory seeds;
    seeds._is_using_seeds_memory = true;
    seeds._seed_memory_blocks = {
        {{{0, 4, 0, 0, 0}, {5, 14, 101, 0, 1}, {15, 29, 211, 1, 3}}},
        {{{0, 9, 307, 1, 2}, {10, 29, 401, 0, 3}}},
        {{{0, 9, 503, 2, 3}, {10, 29, 601, 0, 3}}},
        {{{0, 14, 701, 0, 2}, {15, 29, 809, 1, 3}}},
        {{{0, 19, 907, 0, 3}}},
    };
    return seeds;
}

engine::SpriteRenderer& plain_piece(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                    const char* picture, float top, float height, int order) {
    engine::SceneObject& object = scene.create_object(name, &parent);
    // 8 pixels wide at 100 a unit: stretched to the picture's width.
    object.transform().set_local_position({0.0f, top, 0.0f});
    auto& renderer = object.add_component<engine::SpriteRenderer>();
    renderer.set_sprite(scenery::sprite(picture, 100, {0.5f, 1.0f}));
    renderer.set_sorting_order(order);
    if (const engine::SpriteRef& s = renderer._sprite) {
        const engine::Vector2 size = s->world_size();
        object.transform().set_local_scale({game_picture_width / size.x, height / size.y, 1});
    }
    renderer.set_enabled(false);
    return renderer;
}

Shuffler::SpriteAndTransform commercial_option(const char* picture, float pixels_per_unit, engine::Vector2 at) {
    Shuffler::SpriteAndTransform option;
    option._sprite = scenery::sprite(picture, pixels_per_unit);
    option._basic_transform.position = {at.x, at.y, 0.0f};
    option._basic_transform.scale = {1, 1, 1};
    return option;
}

void image_slot(Shuffler::GraphicToOptions& slot, engine::Image* image) {
    if (!image) return;
    slot._graphic_image._is_enabled = true;
    slot._graphic_image._image = image;
    slot._graphic_image._rect_transform = image->object().get_component<engine::RectTransform>();
    image->set_color(engine::Color::white());
    if (!slot._options.empty()) image->set_sprite(slot._options.front()._sprite);
}

}  // namespace

void build_picture_options(engine::Scene& scene, Shuffler& shuffler, const PictureOptionsParts& parts) {
    engine::SceneObject& root = scene.create_object("InGamePicture");
    engine::SceneObject& picture_object = scene.create_object("Picture", &root);
    auto& picture = picture_object.add_component<engine::SpriteRenderer>();
    picture.set_sorting_order(scenery::game_picture);
    picture.set_enabled(false);

    Shuffler::GraphicToOptions& game = shuffler._graphic_to_options_game_background;
    game._graphic_sprite_renderer._is_enabled = true;
    game._graphic_sprite_renderer._sprite_renderer = &picture;
    game._graphic_sprite_renderer._transform = &picture_object.transform();
    for (const GamePicture& p : game_pictures) game._options.push_back(game_option(p));
    game._master_seeds = game_seed_table();
    // The fade covers the picture's last rows, the plain block runs on far below the screen.
    shuffler._extension_down_transition = &plain_piece(scene, picture_object, "ExtensionFade", "game/extension_fade",
                                                       -game_picture_height + 0.6f, 0.6f, scenery::game_picture_fade);
    shuffler._extension_down_background = &plain_piece(scene, picture_object, "ExtensionPlain", "game/extension_plain",
                                                       -game_picture_height + 0.02f, 40.0f, scenery::game_picture);

    // The commercial break: full-screen backgrounds, characters at the bottom left or right.
    Shuffler::GraphicToOptions& background = shuffler._graphic_to_options_commercial_background;
    background._options = {commercial_option("commercial/market", 100, {0, 0}),
                           commercial_option("commercial/shelves", 100, {0, 0})};
    image_slot(background, parts.commercial_background);
    Shuffler::GraphicToOptions& character = shuffler._graphic_to_options_commercial_character;
    character._options = {commercial_option("commercial/shopkeeper", 100, {-250, 40}),
                          commercial_option("commercial/traveller", 100, {250, 40})};
    image_slot(character, parts.commercial_character);
}
