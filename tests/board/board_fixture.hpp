#pragma once
// A small board scene on the headless back end: tile templates with recording frames and faces, a
// board control with its mutation queue and background, a registry with recording looks and move
// counter, and a recorder of the board's messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "board/board_links.hpp"
#include "board/board_messages.hpp"
#include "board/board_objects_control.hpp"
#include "board/mutation_system.hpp"
#include "board/tile_control.hpp"
#include "engine/camera.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/log.hpp"
#include "engine/messenger.hpp"
#include "engine/pointer.hpp"
#include "engine/scene.hpp"
#include "engine/scene_object.hpp"
#include "engine/sprite.hpp"
#include "engine/text_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "model/board_data_for_level.hpp"
#include "presentation/board_background_control.hpp"

namespace board_test {


class FakeLooks : public TileLooks {
public:
    void identifiers_init(int32_t amount, int32_t seed) override { _identifiers_init.push_back({amount, seed}); }
    void theme_keeper_clear_all() override { ++_clear_all; }
    void tile_look_control_register(TileControl&, int32_t id) override { _registered.push_back(id); }
    void tile_look_control_unregister(TileControl&, int32_t id) override { _unregistered.push_back(id); }
    engine::MaterialRef generate_material_with_surface_and_immovable(const engine::MaterialRef& base, bool,
                                                                     const ThemeAppearance&) override {
        return base ? engine::Material::copy_of(*base) : nullptr;
    }
    std::vector<std::pair<int32_t, int32_t>> _identifiers_init;
    int _clear_all = 0;
    std::vector<int32_t> _registered, _unregistered;
};

class FakeCounter : public LevelMoveCounter {
public:
    void from_item_touched_callback() override { ++_moves; }
    int _moves = 0;
};

class FakeRegistry : public BoardRegistry {
public:
    TileLooks* board_tile_looks() const override { return _looks; }
    LevelMoveCounter* board_move_counter() const override { return _counter; }
    TileLooks* _looks = nullptr;
    LevelMoveCounter* _counter = nullptr;
};

// Every board message in arrival order.
struct Recorded {
    std::type_index type;
    std::vector<engine::Vector3> positions;
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a board from rows of cell strings (difficulty 0: only the anti-solved slides).
    void create_board(const std::vector<std::vector<std::string>>& rows, int32_t seed = 1234);
    TileControl* tile_at(int h, int v) const { return board->board_data_tile_control_get(v, h); }
    std::string value_at(int h, int v) const;
    engine::Vector3 cell_world(int h, int v) const;
    int count(std::type_index type) const;
    template <typename M>
    int count() const {
        return count(std::type_index(typeid(M)));
    }
    std::vector<std::type_index> types() const;
    static engine::SpriteRenderer* frame(TileControl* tile, IndicationType type) {
        return tile->get_indication_sprite_renderer(type);
    }
    // Stand-ins for the three line pictures.
    engine::SpriteRef line_corner = std::make_shared<engine::Sprite>();
    engine::SpriteRef line_edge = std::make_shared<engine::Sprite>();
    engine::SpriteRef line_straight = std::make_shared<engine::Sprite>();

    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::HeadlessBackend> backend;
    FakeLooks looks;
    FakeCounter counter;
    FakeRegistry registry;
    BoardObjectsControl* board = nullptr;
    MutationSystem* mutations = nullptr;
    BoardBackgroundControl* background = nullptr;
    engine::SceneObject* board_object = nullptr;
    engine::SceneObject* whole_sprite = nullptr;
    std::vector<Recorded> messages;
    std::vector<std::pair<float, float>> board_sizes;
    std::vector<engine::Vector3> light_places;
    int verifications = 0;

private:
    engine::SceneObject& make_tile_template(const std::string& name);
    template <typename M>
    void record();
};

model::BoardDataForLevel board_data_from_rows(const std::vector<std::vector<std::string>>& rows);

// A 7 x 4 board with a run of three movable tiles next to the vacant cell in row 1.
inline const std::vector<std::vector<std::string>> run_board = {
    {"border", "border", "border", "border", "border", "border", "border"},
    {"border", "", "1", "+", "2", "=", "border"},
    {"border", "4", "=", "4", "blank", "blank", "border"},
    {"border", "border", "border", "border", "border", "border", "border"},
};

}  // namespace board_test
