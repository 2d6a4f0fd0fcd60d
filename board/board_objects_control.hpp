#pragma once
// The board of the running level in the scene. It turns an authored board into a logical board,
// shuffles it by the player's difficulty, makes one tile object per tile and the pieces of the
// frame, centres the board on the world origin and announces it; turns a touch into a slide of a
// run of tiles; verifies the board after every change (through the mutation queue), colours the
// tiles by approval and announces a win. Everything runs on the main thread.
//
// Geometry: a cell is 1.8 x 1.8 world units; cell (column h, row v) lies at (1.8 h, -1.8 v, 0)
// under the board transform, which is placed so that the board's centre is the world origin.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_links.hpp"
#include "board/board_rules.hpp"
#include "board/mutation_system.hpp"
#include "engine/component.hpp"
#include "engine/ease.hpp"
#include "engine/math.hpp"
#include "model/board_data_for_level.hpp"
#include "model/board_locker.hpp"
#include "model/board_logical_state.hpp"
#include "model/solution_indication.hpp"
#include "model/solution_verifier_interface.hpp"

enum class GameMode : int32_t;
class TileControl;
class TossDrawer;

namespace engine {
class SceneObject;
class Transform;
class Camera;
class Text;
class InputField;
}  // namespace engine

class BoardObjectsControl : public engine::Cloneable<BoardObjectsControl> {
public:
    using Position = model::Position;
    using MoveDirection = model::BoardLogicalState::MoveDirection;

    // A tile state paired with the tile object that shows it (none for a tile kept off the board).
    struct TileData {
        model::TileReference _tile_state;
        TileControl* _tile_control = nullptr;
    };
    // The logical board and the grid of tile objects of the current board, [row, column].
    class BoardData {
    public:
        model::BoardLogicalState _board_logical_state;
        std::vector<TileControl*> _tile_control;  // row-major, empty slots for vacant and invisible cells
        int32_t _tile_control_columns = 0;
    };
    // A tile and the cell it is bound for (working record of board generators).
    class TileStatePosition {
    public:
        model::TileReference _tile_state;
        Position _position;
    };

    static constexpr std::pair<float, float> _tile_size_in_plain{board_rules::tile_size, board_rules::tile_size};
    static constexpr std::pair<float, float> _tile_size_half_in_plain{board_rules::tile_size_half,
                                                                      board_rules::tile_size_half};
    static constexpr float _flat_tile_size_z = 1.0f;
    static constexpr float _dice_tile_size_z = 1.8f;
    static constexpr engine::Vector3 _tile_scale_flat_tile{board_rules::tile_size, board_rules::tile_size, _flat_tile_size_z};
    static constexpr engine::Vector3 _tile_scale_dice_tile{board_rules::tile_size, board_rules::tile_size, _dice_tile_size_z};
    static constexpr float cursor_movement_epsilon = 0.001f;
    static constexpr float float_normal = 1.1754944e-38f;

    BoardObjectsControl();
    BoardObjectsControl(const BoardObjectsControl& other);
    ~BoardObjectsControl() override;

    void on_scene_start() override;
    void on_destroy() override;

    // Building (the level flow writes _board_data_initial and the seeds before each board).
    void board_create(GameMode game_mode, int32_t level_id);
    void board_create(const model::BoardDataForLevel& board_data, GameMode game_mode, int32_t level_id);
    void board_clean();
    void board_show(bool is_show);
    // The in-game tile drawer's add and remove: the board has no drawer, so both change nothing.
    void toss_new_tile_selective() {}
    void remove_tile_selective() {}
    void board_change(const model::BoardDataForLevel& board_data) { _board_data_initial = board_data; }
    // The level's game mode (as an index), recorded by board_create; the wedge generator reads it.
    int32_t game_mode_index() const { return _game_mode_index; }
    void difficulty_change(float difficulty_normalized) { _difficulty_normalized = difficulty_normalized; }
    float difficulty_get() const { return _difficulty_normalized; }
    void unique_seed_for_level_change(int32_t seed) { _unique_seed_for_level = seed; }
    void unique_seed_for_flavor_change(int32_t seed) { _unique_seed_for_flavor = seed; }
    static model::BoardLogicalState board_data_to_board_state(const model::BoardDataForLevel& board_data);
    TileControl* create_game_object_for_tile(const model::TileReference& tile_state, int32_t horizontal_index,
                                             int32_t vertical_index, engine::Vector3 local_position);
    static engine::Vector3 position_in_board_to_local_position(Position position);
    engine::Vector3 offset_in_board_to_world_position(engine::Vector3 offset) const;
    TileControl* board_data_tile_control_get(Position position) const;
    TileControl* board_data_tile_control_get(int32_t vertical, int32_t horizontal) const;
    void board_data_tile_control_set(int32_t vertical, int32_t horizontal, TileControl* tile_control);
    // The frame's neighbour rule: a cell off the board or holding a border tile (an empty cell
    // counts as inner).
    bool is_out_of_board_or_border(int32_t horizontal, int32_t vertical) const;
    int32_t calculate_shuffle_steps(int32_t vertical_size, int32_t horizontal_size, float difficulty_normalized) const;
    int32_t create_unique_seed_based_on_flavor_and_level() const;
    int32_t calculate_identifiers_amount(const model::BoardDataForLevel& board_data, GameMode game_mode,
                                         int32_t level_id) const;
    void notify_mutation_system_about_board_init();
    void notify_mutation_system_about_board_update(std::shared_ptr<MutationSystem::DataForMutation> data_for_mutation);
    void notify_mutation_system_about_board_clear();
    void shuffle_steps_preview();
    void shuffle_steps_update(std::string_view new_value);
    void shuffle_steps_update(int32_t new_value) { shuffle_steps = new_value; }

    // Touches.
    void tile_on_mouse_down(const model::TileReference& tile_state, TileControl& tile_control);
    void tile_on_mouse_up(const model::TileReference& tile_state, TileControl& tile_control);
    bool IsPointerOverUIObject() const;
    Position tile_touched(Position position);
    Position tile_touched_slide(Position position);
    void tile_move_physical(Position position, MoveDirection direction, bool check_reserved, bool is_can_unblock_moving,
                            bool is_tile_touched, engine::Vector3 rotation, engine::Ease ease);
    void tile_move_board_state(Position position, MoveDirection direction);
    engine::Vector3 move_direction_to_motion_vector(MoveDirection direction) const;
    void slides_counter_increase();

    // Swap mode: a first press selects a tile, a second press on another cell exchanges the two.
    // Nothing in the game turns it on.
    Position tile_touched_swap(Position position);
    void tile_swap_physical(Position first, Position second);
    // Exchanges the two cells in the board; a swap in which no tile object glides ends here.
    void tile_swap_board_state(Position first, Position second);
    void tile_select_by_position(Position position, bool is_select);
    static engine::Vector3 vector_sign(engine::Vector3 vector);

    // Wedge boards: pins some tiles, takes others off the board into the outside list and
    // scatters the rest into the freed cells. Nothing in the game calls it.
    void wedge_board_generate_with_outside_list(BoardData& board_data, std::vector<TileData>& outside_list,
                                                int32_t seed, float difficulty_normalized) const;
    std::pair<bool, TileData> find_in_outside_list(const TileControl& tile_control) const;
    static int32_t limit_in_range(int32_t value, int32_t min, int32_t max) { return std::max(std::min(value, max), min); }

    // Comparisons and conversions of board offsets (world units from the board's origin) to cells.
    static bool approximately_equal(float a, float b, float epsilon);
    static bool approximately_equal(engine::Vector3 a, engine::Vector3 b, float epsilon);
    void is_tile_inside_board_from_offset_in_world_units(engine::Vector3 position, bool& is_inside) const;
    void from_board_offset_in_world_units_to_tile_position_rounded(engine::Vector3 position, bool& is_inside,
                                                                   Position& position_in_board) const;
    void from_board_offset_in_world_units_to_tile_position_exact(engine::Vector3 position, bool& default_is_inside,
                                                                 Position& default_position_in_board,
                                                                 bool& next_is_inside,
                                                                 Position& next_position_in_board) const;

    // Verification.
    void after_board_change();
    bool solution_verification_check(const model::BoardLogicalState& board_logical_state);
    void solution_verification_set_proper_solution(const model::BoardLogicalState& board_logical_state);
    void update_solution_indication_after_verification();

    // The tile looks, reached through the registry (none until the looks exist).
    TileLooks* tile_looks() const { return _components ? _components->board_tile_looks() : nullptr; }

    // Scene references.
    BoardRegistry* _components = nullptr;
    engine::SceneObject* _tile_template_full = nullptr;
    engine::SceneObject* _tile_template_half = nullptr;
    engine::SceneObject* _tile_template_quarter = nullptr;
    engine::Transform* _board_transform = nullptr;
    BoardBackground* _board_background_control = nullptr;
    MutationSystem* _mutation_system = nullptr;
    // The tile-toss drawer beside the board; the board itself never reaches into it.
    TossDrawer* _toss_drawer = nullptr;
    BoardEffects* _vfx = nullptr;

    model::BoardDataForLevel _board_data_initial;
    float rotation_duration_default = 0.8f;
    BoardData _board_data;
    std::vector<TileData> _outside_tiles_list;
    std::unique_ptr<model::BoardLocker> _board_locker_owned_by_mutation_system;
    std::unique_ptr<model::BoardLocker> _board_locker_owned_by_user;
    static constexpr int32_t levels_is_max_with_two_sevens = 5;
    static constexpr int32_t levels_is_max_with_one_seven = 11;
    std::shared_ptr<std::vector<TileControl*>> _tiles_list = std::make_shared<std::vector<TileControl*>>();
    engine::Text* _ui_slides_counter = nullptr;  // scene; not used
    // Scene, optional: a debug field that shows shuffle_steps and edits it through
    // shuffle_steps_update. This scene has none.
    engine::InputField* _ui_shuffle_steps = nullptr;
    std::unique_ptr<model::SolutionVerifierInterface> _solution_verifier;
    bool _is_moving_blocked = false;
    std::deque<Position> _reserved_moves;
    Position _currently_moving;
    bool _is_valid_solution = false;
    // This board's win has been announced (and the mutation queue stopped).
    bool _is_win_announced = false;
    model::SolutionIndication _last_solution_indication;
    engine::Camera* _main_camera = nullptr;
    int32_t shuffle_steps = 100;
    float _difficulty_normalized = 0.0f;
    int32_t _unique_seed_for_level = 0;
    int32_t _unique_seed_for_flavor = 0;
    int32_t debug_shuffle_steps = 0;  // scene; not used
    std::map<MoveDirection, engine::Vector3> map_move_direction_to_motion_vector{
        {MoveDirection::stay, {0, 0, 0}}, {MoveDirection::left, {-1, 0, 0}}, {MoveDirection::right, {1, 0, 0}},
        {MoveDirection::up, {0, 1, 0}},   {MoveDirection::down, {0, -1, 0}},
    };
    std::vector<Position> _last_tiles_not_approved_list;
    Position swapping_first_touch{0, 0};
    bool swapping_is_first_touched = false;
    engine::SceneObject* selected_object = nullptr;  // not used
    engine::Vector3 _light_offset_from_tile{0, 0, -4};
    engine::Vector3 _dragging_tile_offset_from_resting{0, 0, 2};
    engine::Vector3 _outside_tile_offset_from_resting{0, 0, -1};
    engine::Color _color_good{1, 1, 1, 0};
    engine::Color _color_bad{1, 956, 0, 1};
    // Where the shuffle seed comes from: the low 32 bits of the local clock's 100 ns ticks. Tests
    // set their own.
    std::function<int32_t()> _random_seed_source;
    // True while board_clean destroys the tiles: completions of the finishing tweens then neither
    // replay queued touches nor request mutations.
    bool _is_tearing_down = false;
    int32_t _game_mode_index = 0;

private:
    // One moved tile's completion step, made when its move starts.
    struct SlideCompletion {
        bool is_can_unblock_moving = false;
        Position target_position_in_board;
        engine::Vector3 target_position;
        bool check_reserved = false;
    };
    void on_slide_tween_complete(const SlideCompletion& completion);
    // Both cells and both tiles' world positions at the start of a swap.
    struct SwapCompletion {
        Position first, second;
        engine::Vector3 first_position, second_position;
    };
    void on_swap_tween_complete(const SwapCompletion& completion);
    // A swap in which no tile object glides, ended by the exchange of the two cells.
    std::optional<SwapCompletion> _swap_completion_waiting;
    engine::Vector3 cell_world_position(Position position) const;
    void board_data_init(const model::BoardDataForLevel& board_data);
    void board_data_clear();
    TileControl* create_frame_piece(const model::TileReference& tile_state, int32_t h, int32_t v,
                                    engine::Vector3 local_position);
    TileControl* instantiate_tile(engine::SceneObject* template_object, engine::Vector3 local_position,
                                  engine::Vector3 local_euler, const model::TileReference& tile_state,
                                  TileLookIdentifier identifier, TileMeshType mesh_type);
};
