#pragma once
// A drawer below the board into which number tiles are tossed: up to three tiles, each showing a
// value from 0 to 5 drawn by an unfair toss whose odds follow the difficulty, each spinning like a
// thrown die. Tossed tiles also join the board's outside list, which every verification receives.
// Nothing in the game wires it up yet: it waits for init and for its button to call request_toss.
//
// The drawer's tiles belong to the board, which destroys them when it cleans up: the drawer holds
// checked references and forgets a tile once it is destroyed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {
class Button;
}
class BoardObjectsControl;
class TileControl;

class TossDrawer : public engine::Cloneable<TossDrawer> {
public:
    static constexpr int32_t tile_index_first = 0;
    // Cumulative thresholds for the values 0 to 5, one row per difficulty band: at the lowest band
    // high values are likelier, band 1 is nearly fair, at the highest band low values dominate.
    static constexpr std::array<std::array<float, 6>, 5> map_difficulty_to_toss_steps{{
        {0.1f, 0.2f, 0.35f, 0.55f, 0.8f, 1.0f},
        {0.167f, 0.334f, 0.5f, 0.667f, 0.834f, 1.0f},
        {0.3f, 0.55f, 0.8f, 0.95f, 0.989f, 1.0f},
        {0.35f, 0.6f, 0.9f, 0.98f, 0.995f, 1.0f},
        {0.5f, 0.75f, 0.95f, 0.99f, 0.999f, 1.0f},
    }};
    // Die angles per face, four each (the spins use the tile's own die rotations instead).
    static const std::array<std::array<engine::Vector3, 4>, 6> map_die_face_to_rotation;

    engine::Button* _toss_button = nullptr;  // scene
    std::vector<engine::Handle<TileControl>> _tile_from_toss_list;  // oldest first
    int32_t _drawer_max_size = 3;
    int32_t _drawer_min_size_to_allow_toss = 1;
    BoardObjectsControl* _board_objects_control = nullptr;
    float drawer_z_axis_position = -1.0f;
    // How long a tile takes to glide to its slot when the drawer is arranged.
    float arrange_duration = 0.3f;
    bool _is_toss_active = false;
    bool _is_toss_running = false;

    void init(BoardObjectsControl* board_objects_control) { _board_objects_control = board_objects_control; }
    // A value from 0 to 5 (6 only if a band's last threshold were below the draw).
    static int32_t unfair_toss(float difficulty);
    static int32_t unfair_toss(float difficulty, float draw);
    void request_toss();
    void toss_all();
    void remove(TileControl* remove_tile_control);
    TileControl* pop();
    void clear();
    int32_t drawer_size() const;
    void start();
    void stop() {}

    // Local position in the board of drawer slot index while the drawer holds count tiles.
    engine::Vector3 drawer_position(int32_t index, int32_t count) const;

private:
    // Drops the tiles the board has destroyed since.
    void forget_destroyed_tiles();
    void update_button();
    void arrange();
    void remove_from_outside_list(TileControl* tile_control);
};
