#include "presentation/tiles_appearance.hpp"

void TilesAppearance::init() {}
void TilesAppearance::identifiers_init(int32_t, int32_t) {}
void TilesAppearance::theme_keeper_clear_all() {}
void TilesAppearance::tile_look_control_register(TileControl&, int32_t) {}
void TilesAppearance::tile_look_control_unregister(TileControl&, int32_t) {}
