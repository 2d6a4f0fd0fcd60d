#include "presentation/tiles_appearance.hpp"

void TilesAppearance::init() {}
